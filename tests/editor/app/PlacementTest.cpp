// Every window of ZynEdit opens wholly inside the work area, every button of it in view: on a
// 1280 x 800 and a 1920 x 1080 main window, the document windows inside the frame's client
// area, the dialogs and the key-command window inside the main window; in English and in
// German, whose longer words must fit as well.
#include "editor/app/dialogs/FindDialogs.h"
#include "editor/app/dialogs/KeybCmd.h"
#include "editor/app/dialogs/SearchDialogs.h"
#include "tests/editor/app/MainFormFixture.h"
#include "tests/support/ProgramLanguage.h"

#include <QAbstractButton>
#include <QLocale>
#include <QMenuBar>
#include <QScreen>

#include <unistd.h>

#include <cstdlib>
#include <optional>

namespace zyn::test {
namespace {

// The offscreen screen is 1920 x 1080 for this program, as large as the largest main window
// tried; it is set before the application object is made.
// The test runs in several processes at once (one a language), each writing the same file: it
// is written under a name of its own and renamed into place, so that no process reads it half
// written.
const bool screenConfigured = [] {
  const std::string config = (std::filesystem::current_path() / "placement-screen.json").string();
  const std::string written = config + "." + std::to_string(::getpid());
  WriteFile(written,
            R"({"screens": [{"name": "Screen1", "x": 0, "y": 0, "width": 1920, "height": 1080,)"
            R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
  std::filesystem::rename(written, config);
  ::setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).c_str(), 1);
  return true;
}();

std::string Where(const QRect& r) {
  return " at " + std::to_string(r.x()) + "," + std::to_string(r.y()) + " " +
         std::to_string(r.width()) + "x" + std::to_string(r.height());
}

// Run under the locale named by the parameter, with the catalogues a program installs for it.
class PlacementTest : public MainFormTest, public ::testing::WithParamInterface<const char*> {
protected:
  void SetUp() override { language_.emplace(QLocale(QString::fromLatin1(GetParam()))); }
  void TearDown() override {
    form.reset();
    language_.reset();
  }
  // What of a window lies outside the area (in screen coordinates): the window itself and
  // each of its visible buttons.
  static std::vector<std::string> Outside(const QWidget& window, const QRect& area) {
    std::vector<std::string> found;
    const std::string title = window.windowTitle().toStdString();
    // A window's title bar counts: a window whose title is off the screen cannot be moved.
    const QRect frame = window.isWindow() ? window.frameGeometry()
                                          : QRect(window.mapToGlobal(QPoint(0, 0)), window.size());
    if (!area.contains(frame)) found.push_back(title + Where(frame) + " in" + Where(area));
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
      if (!button->isVisibleTo(&window)) continue;
      const QRect at(button->mapToGlobal(QPoint(0, 0)), button->size());
      if (!area.contains(at) || !frame.contains(at))
        found.push_back(title + ": " + button->text().toStdString() + Where(at) + " in" +
                        Where(frame));
    }
    return found;
  }
  void ExpectInside(const QWidget& window, const QRect& area, const std::string& what) {
    SCOPED_TRACE(what);
    EXPECT_TRUE(window.isVisible());
    // A window laid out again after it was shown settles from the event loop.
    (void)QTest::qWaitFor([&] { return Outside(window, area).empty(); }, 2000);
    for (const std::string& outside : Outside(window, area)) ADD_FAILURE() << outside;
  }
  // The document windows lie inside the frame's client area.
  void ExpectDocumentsInside(const std::string& what) {
    SCOPED_TRACE(what);
    QWidget* viewport = form->MdiArea()->viewport();
    const QRect client(viewport->mapToGlobal(QPoint(0, 0)), viewport->size());
    ASSERT_FALSE(form->MdiArea()->subWindowList().isEmpty());
    for (QMdiSubWindow* sub : form->MdiArea()->subWindowList())
      if (sub->isVisible()) ExpectInside(*sub, client, what);
  }

private:
  std::optional<TProgramLanguage> language_;
};

TEST_P(PlacementTest, EveryWindowOpensInsideTheWorkAreaWithItsButtonsInView) {
  // The smaller one away from the screen's corner, as a user leaves it: the windows it calls
  // open over it, not at a place of the screen.
  const struct {
    QPoint at;
    QSize size;
  } mains[] = {{{640, 280}, {1280, 800}}, {{0, 0}, {1920, 1080}}};
  for (const auto& [at, size] : mains) {
    const std::string trace = std::to_string(size.width()) + "x" + std::to_string(size.height());
    SCOPED_TRACE(trace);
    Make();
    const QRect screen = form->screen()->availableGeometry();
    ASSERT_TRUE(screen.contains(QRect(QPoint(0, 0), size))) << "the screen holds the window";
    // The window with its frame takes the size.
    const QMargins frame(form->geometry().left() - form->frameGeometry().left(),
                         form->geometry().top() - form->frameGeometry().top(),
                         form->frameGeometry().right() - form->geometry().right(),
                         form->frameGeometry().bottom() - form->geometry().bottom());
    form->setGeometry(QRect(screen.topLeft() + at, size) - frame);
    Settle();
    const QRect area = form->frameGeometry();
    ExpectInside(*form, screen, "the main window");

    // The modal dialogs are shown as exec shows them, looked at, and closed.
    std::vector<std::string> shown;
    answer = [&](QDialog& dialog) {
      dialog.show();
      Settle();
      ExpectInside(dialog, area, dialog.windowTitle().toStdString());
      shown.push_back(dialog.windowTitle().toStdString());
      dialog.hide();
      return static_cast<int>(QDialog::Rejected);
    };
    NewDocument("a line\nand another");
    NewDocument("a second document");
    Settle();
    ExpectDocumentsInside("two maximized documents");
    form->WindowCascade();
    Settle();
    ExpectDocumentsInside("cascaded");
    form->WindowTile();
    Settle();
    ExpectDocumentsInside("tiled");

    form->SearchGoToLine();
    form->OptionsTabSize();
    form->OptionsWrapColumn();
    form->OptionsFont();
    form->HelpAbout();
    EXPECT_EQ(shown.size(), 5u) << "Go to line, Tab Size, Wrap at Column, Font and About";

    form->SearchFind();
    Settle();
    ExpectInside(form->SearchDialogs().FindDialog(), area, "Find");
    form->SearchDialogs().FindDialog().close();
    form->SearchReplace();
    Settle();
    ExpectInside(form->SearchDialogs().ReplaceDialog(), area, "Replace");
    form->SearchDialogs().ReplaceDialog().close();
    form->HelpKeyCommands();
    Settle();
    ExpectInside(form->KeyCommandWindow(), area, "the keyboard commands");
    form->KeyCommandWindow().close();

    QMenu* options = form->Menu("Options");
    options->popup(form->menuBar()->mapToGlobal(
        form->menuBar()->actionGeometry(options->menuAction()).bottomLeft()));
    Settle();
    ExpectInside(*options, area, "the Options menu");
    options->hide();
    answer = Answer(QMessageBox::No);
    form.reset();
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, PlacementTest, ::testing::Values("C", "de_DE"),
                         [](const auto& info) {
                           return std::string(info.param == std::string("C") ? "English"
                                                                             : "German");
                         });

}  // namespace
}  // namespace zyn::test
