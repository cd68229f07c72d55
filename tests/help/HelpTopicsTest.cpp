// The help pages as the programs use them: every topic the programs name opens a page of its
// own, every link of every page leads to a page (and a place in it) that is shipped, every page
// can be reached from the table of contents, and the editor's key page lists its key table.
#include "help/HelpViewer.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

namespace {

using zyn::THelpFile;
using zyn::THelpViewer;

const char* const kHelpFiles[] = {"ZYNHELP.HLP", "ZYNED.HLP"};

QString ReadText(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A help topic as a program names it: the help file and the topic (empty: the contents).
using TTopic = std::pair<QString, QString>;

// Every help file and topic named in the programs' sources: the topics the Script Manager's
// windows set, the help files of command lines and of help calls, and the topics handed to
// the help viewer with a help file.
std::set<TTopic> TopicsNamedInTheSources() {
  static const QRegularExpression windowTopic(
      QStringLiteral(R"re(SetHelpTopic\(\s*QStringLiteral\("([^"]*)"\))re"));
  static const QRegularExpression fileAndTopic(QStringLiteral(
      R"re(ShowHelp\(\s*QStringLiteral\("([^"]+)"\)\s*,\s*QStringLiteral\("([^"]*)"\))re"));
  static const QRegularExpression helpFile(QStringLiteral(R"re("(?:[^"]*\s)?(\w+\.HLP)")re"),
                                           QRegularExpression::CaseInsensitiveOption);
  std::set<TTopic> topics;
  const QDir source(QStringLiteral(ZYN_SOURCE_DIR));
  for (const char* folder : {"scripts", "editor", "help", "common", "launcher"}) {
    QDirIterator it(source.filePath(QString::fromLatin1(folder)),
                    {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString text = ReadText(it.next());
      for (auto m = windowTopic.globalMatch(text); m.hasNext();)
        topics.emplace(QStringLiteral("ZYNHELP.HLP"), m.next().captured(1));
      for (auto m = fileAndTopic.globalMatch(text); m.hasNext();) {
        const QRegularExpressionMatch match = m.next();
        topics.emplace(match.captured(1).toUpper(), match.captured(2));
      }
      for (auto m = helpFile.globalMatch(text); m.hasNext();)
        topics.emplace(m.next().captured(1).toUpper(), QString());
    }
  }
  return topics;
}

// The places a page links to, as the viewer shows them, and the anchors it holds.
struct TPageLinks {
  std::vector<QString> hrefs;
  QSet<QString> anchors;
};

TPageLinks LinksOf(const QTextDocument& document) {
  TPageLinks links;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat format = it.fragment().charFormat();
      if (format.isAnchor()) {
        if (!format.anchorHref().isEmpty()) links.hrefs.push_back(format.anchorHref());
        for (const QString& name : format.anchorNames()) links.anchors.insert(name);
      }
    }
    for (const QString& name : block.charFormat().anchorNames()) links.anchors.insert(name);
  }
  return links;
}

QStringList PagesOf(const THelpFile& file) {
  return QDir(file.Folder()).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
}

TEST(HelpTopics, EveryTopicNamedInTheProgramsOpensItsOwnPage) {
  std::set<TTopic> topics = TopicsNamedInTheSources();
  // The scan must see the topics the windows set today, or it proves nothing.
  ASSERT_TRUE(topics.count({QStringLiteral("ZYNHELP.HLP"), QStringLiteral("~The_Browse_Boxes")}));
  ASSERT_TRUE(topics.count({QStringLiteral("ZYNHELP.HLP"), QStringLiteral("~Update_Forms")}));
  ASSERT_TRUE(topics.count({QStringLiteral("ZYNED.HLP"), QString()}));
  // The topics every window of the Script Manager is designed with, also those of windows
  // that are not built yet.
  for (const char* topic : {"~The_Browse_Boxes", "~Update_Forms", "SearchForText", ""})
    topics.emplace(QStringLiteral("ZYNHELP.HLP"), QString::fromLatin1(topic));
  for (const auto& [fileName, topic] : topics) {
    SCOPED_TRACE((fileName + u' ' + topic).toStdString());
    const THelpFile file(fileName);
    ASSERT_TRUE(file.IsKnown());
    if (!topic.isEmpty()) {
      EXPECT_TRUE(file.HasTopic(topic));
    }
    THelpViewer viewer(fileName);
    viewer.ShowTopic(topic);
    const QString page = topic.isEmpty() ? QStringLiteral("contents") : THelpFile::PageName(topic);
    EXPECT_EQ(viewer.CurrentUrl().fileName(), page + QStringLiteral(".html"));
    EXPECT_FALSE(viewer.Browser()->documentTitle().isEmpty());
    EXPECT_GT(viewer.Browser()->toPlainText().size(), 200) << "a page written for a user";
    viewer.close();
  }
}

TEST(HelpTopics, EveryLinkLeadsToAShippedPageAndPlace) {
  for (const char* fileName : kHelpFiles) {
    SCOPED_TRACE(fileName);
    const THelpFile file{QString::fromLatin1(fileName)};
    ASSERT_TRUE(file.IsKnown());
    THelpViewer viewer{QString::fromLatin1(fileName)};
    QTextBrowser* browser = viewer.Browser();
    std::map<QString, TPageLinks> pages;
    for (const QString& page : PagesOf(file)) {
      browser->setSource(QUrl::fromLocalFile(file.Folder() + u'/' + page));
      pages[page] = LinksOf(*browser->document());
      EXPECT_FALSE(browser->documentTitle().isEmpty()) << page.toStdString();
    }
    ASSERT_GE(pages.size(), 4u);
    int links = 0;
    for (const auto& [page, found] : pages) {
      SCOPED_TRACE(page.toStdString());
      const QUrl from = QUrl::fromLocalFile(file.Folder() + u'/' + page);
      if (page != QStringLiteral("contents.html")) {
        EXPECT_NE(
            std::find(found.hrefs.begin(), found.hrefs.end(), QStringLiteral("contents.html")),
            found.hrefs.end())
            << "every page leads back to the contents";
      }
      for (const QString& href : found.hrefs) {
        SCOPED_TRACE(href.toStdString());
        ++links;
        const QUrl target = from.resolved(QUrl(href));
        ASSERT_TRUE(file.Holds(target)) << "a page of this help file";
        const QString targetPage = QFileInfo(target.toLocalFile()).fileName();
        ASSERT_TRUE(pages.count(targetPage));
        if (target.hasFragment()) {
          EXPECT_TRUE(pages[targetPage].anchors.contains(target.fragment()))
              << "the place named exists on the page";
        }
        // The viewer follows the link as the user clicks it.
        browser->setSource(from);
        emit browser->anchorClicked(QUrl(href));
        EXPECT_EQ(viewer.CurrentUrl().adjusted(QUrl::RemoveFragment),
                  target.adjusted(QUrl::RemoveFragment));
      }
    }
    EXPECT_GT(links, 20);
  }
}

TEST(HelpTopics, EveryPageIsReachedFromTheContentsAndShipped) {
  for (const char* fileName : kHelpFiles) {
    SCOPED_TRACE(fileName);
    const THelpFile file{QString::fromLatin1(fileName)};
    ASSERT_TRUE(file.IsKnown());
    // Every page written is shipped beside the program.
    const QString sourceFolder =
        QStringLiteral(ZYN_SOURCE_DIR "/help/topics/") + QFileInfo(file.Folder()).fileName();
    const QStringList written =
        QDir(sourceFolder).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(written.isEmpty());
    EXPECT_EQ(PagesOf(file), written);

    QTextBrowser browser;
    QSet<QString> reached{QStringLiteral("contents.html")};
    QStringList queue{QStringLiteral("contents.html")};
    while (!queue.isEmpty()) {
      const QString page = queue.takeFirst();
      const QUrl from = QUrl::fromLocalFile(file.Folder() + u'/' + page);
      browser.setSource(from);
      for (const QString& href : LinksOf(*browser.document()).hrefs) {
        const QString next = QFileInfo(from.resolved(QUrl(href)).toLocalFile()).fileName();
        if (!reached.contains(next) && file.Holds(from.resolved(QUrl(href)))) {
          reached.insert(next);
          queue << next;
        }
      }
    }
    for (const QString& page : written)
      EXPECT_TRUE(reached.contains(page)) << page.toStdString() << " is reached from the contents";
  }
}

TEST(HelpTopics, TheEditorsKeyPageListsEveryKeyOfItsTable) {
  const QString tables = ReadText(QStringLiteral(ZYN_SOURCE_DIR "/editor/app/KeyTables.txt"));
  const QString page =
      ReadText(THelpFile(QStringLiteral("ZYNED.HLP")).Folder() + QStringLiteral("/keys.html"));
  ASSERT_FALSE(tables.isEmpty());
  ASSERT_FALSE(page.isEmpty());
  // The rows of the page: keys, what they do, the command's name.
  static const QRegularExpression row(
      QStringLiteral(R"re(<tr><th>([^<]+)</th><td>[^<]+</td><td><code>(\w+)</code></td></tr>)re"));
  std::set<std::pair<QString, QString>> listed;
  for (auto m = row.globalMatch(page); m.hasNext();) {
    const QRegularExpressionMatch match = m.next();
    listed.emplace(match.captured(1), match.captured(2));
  }
  std::set<std::pair<QString, QString>> bound;
  bool inTable = false;
  for (const QString& line : tables.split(u'\n')) {
    const QString entry = line.trimmed();
    if (entry.startsWith(QStringLiteral("table \"ZynEdit\""))) {
      inTable = true;
    } else if (inTable && entry == QStringLiteral("end")) {
      break;
    } else if (inTable && !entry.isEmpty() && !entry.startsWith(u'#')) {
      const QStringList parts = entry.split(QRegularExpression(QStringLiteral("\\s{2,}")));
      ASSERT_EQ(parts.size(), 2) << entry.toStdString();
      bound.emplace(parts[0], parts[1]);
    }
  }
  ASSERT_GT(bound.size(), 40u);
  EXPECT_EQ(listed, bound) << "the page lists exactly the keys of the shipped table";
}

}  // namespace
