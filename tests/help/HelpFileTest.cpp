// Help file names and topics reach the right shipped page.
#include "help/HelpFile.h"

#include <gtest/gtest.h>

namespace {

TEST(THelpFile, TopicsOfTheWindowsHavePages) {
  struct Case {
    const char* file;
    const char* topic;
    const char* page;
  };
  const Case cases[] = {
      {"ZYNHELP.HLP", "~The_Browse_Boxes", "qrc:/help/zynhelp/the_browse_boxes.html"},
      {"ZYNHELP.HLP", "~Update_Forms", "qrc:/help/zynhelp/update_forms.html"},
      {"zynhelp.hlp", "SearchForText", "qrc:/help/zynhelp/searchfortext.html"},
      {"ZYNHELP.HLP", "", "qrc:/help/zynhelp/contents.html"},
      {"ZYNHELP.HLP", "~No_Such_Topic", "qrc:/help/zynhelp/contents.html"},
      {"ZYNHELP.HLP", "../zyned/contents", "qrc:/help/zynhelp/contents.html"},
      {"/opt/x/ZynEd.hlp", "", "qrc:/help/zyned/contents.html"},
      {"", "~Update_Forms", "qrc:/help/zynhelp/update_forms.html"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.topic);
    const zyn::THelpFile file{QString::fromUtf8(c.file)};
    EXPECT_TRUE(file.IsKnown());
    EXPECT_EQ(file.TopicUrl(QString::fromUtf8(c.topic)).toString().toStdString(), c.page);
  }
}

TEST(THelpFile, UnknownFileIsNotKnown) {
  const zyn::THelpFile file{QStringLiteral("WINWORD.HLP")};
  EXPECT_FALSE(file.IsKnown());
  EXPECT_EQ(file.DisplayName(), QStringLiteral("WINWORD.HLP"));
}

}  // namespace
