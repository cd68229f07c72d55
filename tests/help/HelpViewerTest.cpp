// The help viewer shows topics, follows its own links and is reused per help file.
#include "help/HelpViewer.h"
#include "tests/support/ProgramLanguage.h"

#include <QAction>
#include <QApplication>
#include <QLocale>
#include <QTextBrowser>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

// The steps build on each other: the topic has to be opened before the contents, because
// backward() at the end can only return to a page that is already in the browser's history.
TEST(THelpViewer, ShowsTopicAndGoesBackToContents) {
  zyn::THelpViewer viewer(QStringLiteral("ZYNHELP.HLP"));
  viewer.ShowTopic(QStringLiteral("~Update_Forms"));
  EXPECT_EQ(viewer.CurrentUrl().fileName(), QStringLiteral("update_forms.html"));
  EXPECT_TRUE(viewer.Browser()->toPlainText().contains(QStringLiteral("Previous value")));
  // The title names the page in words, once, not the file.
  EXPECT_EQ(viewer.windowTitle(), QStringLiteral("The update forms - Help"));
  viewer.ShowContents();
  EXPECT_EQ(viewer.CurrentUrl().fileName(), QStringLiteral("contents.html"));
  EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Zyn Script Manager Help"));
  // This goes to the browser directly and not through the viewer, so CurrentUrl() has to follow
  // the browser's own history moves as well.
  viewer.Browser()->backward();
  EXPECT_EQ(viewer.CurrentUrl().fileName(), QStringLiteral("update_forms.html"));
}

// Clicks are imitated by emitting anchorClicked, so no window has to be shown and no link has to
// be found on the page. The relative address is resolved within the help file's folder.
TEST(THelpViewer, FollowsItsOwnLinksOnly) {
  zyn::THelpViewer viewer(QStringLiteral("ZYNHELP.HLP"));
  emit viewer.Browser()->anchorClicked(QUrl(QStringLiteral("update_forms.html")));
  EXPECT_EQ(viewer.CurrentUrl().fileName(), QStringLiteral("update_forms.html"));
  // A refused link must leave the page as it was, so the file name expected afterwards is the one
  // the first link led to.
  emit viewer.Browser()->anchorClicked(QUrl(QStringLiteral("https://example.org/")));
  EXPECT_EQ(viewer.CurrentUrl().fileName(), QStringLiteral("update_forms.html"));
}

// No topic is asked for here: constructing the viewer must already load the contents page.
TEST(THelpViewer, EditorHelpHasItsContents) {
  zyn::THelpViewer viewer(QStringLiteral("ZYNED.HLP"));
  EXPECT_TRUE(viewer.Browser()->toPlainText().contains(QStringLiteral("Zyn Ascii Editor Help")));
}

TEST(THelpViewer, MissingFileSaysSo) {
  zyn::THelpViewer viewer(QStringLiteral("OTHER.HLP"));
  EXPECT_TRUE(viewer.Browser()->toPlainText().contains(QStringLiteral("OTHER.HLP")));
}

TEST(THelpViewer, OneViewerPerFileIsReused) {
  zyn::THelpViewer* first = zyn::THelpViewer::ShowHelp(QStringLiteral("ZYNHELP.HLP"),
                                                       QStringLiteral("~The_Browse_Boxes"));
  // The file name differs from the first call only in case and must still find the same viewer,
  // which then moves on to the new topic.
  zyn::THelpViewer* second =
      zyn::THelpViewer::ShowHelp(QStringLiteral("zynhelp.hlp"), QStringLiteral("~Update_Forms"));
  EXPECT_EQ(first, second);
  EXPECT_EQ(second->CurrentUrl().fileName(), QStringLiteral("update_forms.html"));
  zyn::THelpViewer* editor = zyn::THelpViewer::ShowHelp(QStringLiteral("ZYNED.HLP"), QString());
  EXPECT_NE(editor, first);
  first->close();
  editor->close();
  // No event loop runs in this test, so deletions that closing has deferred are carried out here
  // rather than left over for later tests. Neither pointer may be used after this.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The viewer's own words follow the locale; the help pages themselves are English.
TEST(THelpViewer, ItsOwnWordsSpeakTheLocalesLanguage) {
  struct Case {
    const char* name;
    QLocale locale;
    const char* toolbar;
    const char* title;
    const char* missing;
  };
  const Case cases[] = {
      {"German", QLocale(QLocale::German, QLocale::Germany), "&Inhalt|&Zurück|&Vorwärts",
       "The update forms - Hilfe", "Hilfe nicht verfügbar"},
      {"C", QLocale::c(), "&Contents|&Back|&Forward", "The update forms - Help",
       "Help not available"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The language is set before the viewers are built and, being declared first, is dropped only
    // after they are destroyed.
    const zyn::test::TProgramLanguage language(c.locale);
    zyn::THelpViewer viewer(QStringLiteral("ZYNHELP.HLP"));
    QStringList actions;
    // Joining the texts with a bar checks their wording, their order and their number in one
    // comparison.
    for (const QToolBar* bar : viewer.findChildren<QToolBar*>())
      for (const QAction* action : bar->actions()) actions << action->text();
    EXPECT_EQ(actions.join(u'|'), QString::fromUtf8(c.toolbar));
    viewer.ShowTopic(QStringLiteral("~Update_Forms"));
    EXPECT_EQ(viewer.windowTitle(), QString::fromUtf8(c.title));
    const zyn::THelpViewer missing(QStringLiteral("OTHER.HLP"));
    EXPECT_TRUE(missing.Browser()->toPlainText().contains(QString::fromUtf8(c.missing)));
  }
}

}  // namespace
