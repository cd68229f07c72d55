// Help file names and topics reach the right shipped page.
#include "help/HelpFile.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// The pages are the data files beside the program: the test program sits in the same
// folder as the suite's programs.
QString BuiltPage(const char* page) {
  return QStringLiteral(ZYN_BIN_DIR "/help/") + QString::fromUtf8(page);
}

TEST(THelpFile, TopicsOfTheWindowsHavePages) {
  struct Case {
    const char* file;
    const char* topic;
    const char* page;
  };
  // A topic loses its leading tilde and its capitals to become a page name: "~Update_Forms" gives
  // update_forms.html. An unknown or empty topic ends at the contents, and an empty file name
  // stands for ZYNHELP.HLP. The topic "../zyned/contents" would name a real page if it were simply
  // joined to the folder, so getting zynhelp's own contents shows that a topic cannot leave its
  // folder.
  const Case cases[] = {
      {"ZYNHELP.HLP", "~The_Browse_Boxes", "zynhelp/the_browse_boxes.html"},
      {"ZYNHELP.HLP", "~Update_Forms", "zynhelp/update_forms.html"},
      {"zynhelp.hlp", "SearchForText", "zynhelp/searchfortext.html"},
      {"ZYNHELP.HLP", "", "zynhelp/contents.html"},
      {"ZYNHELP.HLP", "~No_Such_Topic", "zynhelp/contents.html"},
      {"ZYNHELP.HLP", "../zyned/contents", "zynhelp/contents.html"},
      {"/opt/x/ZynEd.hlp", "", "zyned/contents.html"},
      {"", "~Update_Forms", "zynhelp/update_forms.html"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.topic);
    const zyn::THelpFile file{QString::fromUtf8(c.file)};
    EXPECT_TRUE(file.IsKnown());
    const QUrl url = file.TopicUrl(QString::fromUtf8(c.topic));
    EXPECT_TRUE(url.isLocalFile()) << url.toString().toStdString();
    // Canonical paths make links and ".." compare equal, but they are empty for a missing file.
    // Two missing files would therefore match, and the isFile check below rules that out.
    EXPECT_EQ(QFileInfo(url.toLocalFile()).canonicalFilePath().toStdString(),
              QFileInfo(BuiltPage(c.page)).canonicalFilePath().toStdString());
    EXPECT_TRUE(QFileInfo(url.toLocalFile()).isFile());
  }
}

TEST(THelpFile, HoldsOnlyPagesOfItsOwnFolder) {
  const zyn::THelpFile file{QStringLiteral("ZYNHELP.HLP")};
  struct Case {
    const char* name;
    QUrl url;
    bool held;
  };
  // Being held takes more than a matching name: the web page ends in frame.html like the first
  // case, and the folder exists but is not a page.
  const Case cases[] = {
      {"own page", QUrl::fromLocalFile(BuiltPage("zynhelp/frame.html")), true},
      {"own page through ..",
       QUrl::fromLocalFile(BuiltPage("zynhelp/../zynhelp/update_forms.html")), true},
      {"page of the other help file", QUrl::fromLocalFile(BuiltPage("zyned/keys.html")), false},
      {"page that is not shipped", QUrl::fromLocalFile(BuiltPage("zynhelp/nothing.html")), false},
      {"the folder itself", QUrl::fromLocalFile(BuiltPage("zynhelp")), false},
      {"a file outside", QUrl::fromLocalFile(QStringLiteral("/etc/passwd")), false},
      {"a web page", QUrl(QStringLiteral("https://example.org/frame.html")), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(file.Holds(c.url), c.held);
  }
}

TEST(THelpFile, UnknownFileIsNotKnown) {
  const zyn::THelpFile file{QStringLiteral("WINWORD.HLP")};
  EXPECT_FALSE(file.IsKnown());
  EXPECT_FALSE(file.HasTopic(QStringLiteral("contents")));
  // The page exists, but it belongs to another help file, so an unknown file must not hold it.
  EXPECT_FALSE(file.Holds(QUrl::fromLocalFile(BuiltPage("zynhelp/contents.html"))));
  EXPECT_EQ(file.DisplayName(), QStringLiteral("WINWORD.HLP"));
}

}  // namespace
