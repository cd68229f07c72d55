// The editor's application object and main window: start-up, the end, and what reaches the
// event loop.
#include "editor/app/ZynApplication.h"
#include "editor/app/ZynMain.h"

#include "editor/engine/CommandProcessor.h"
#include "editor/engine/VirtualKeys.h"
#include "editor/engine/ZynExceptions.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

using namespace zyn;

namespace {

struct TArgs {
  int argc = 1;
  char name[12] = "ZynMainTest";
  char* argv[2] = {name, nullptr};
};

TEST(TMainForm, StartsWithTheStoredKeyTables) {
  TArgs args;
  TZynApplication app(args.argc, args.argv);
  TMainForm form;
  TZynCommandProcessor& processor = form.MainController().EntryCommands();
  // The desktop's keys: the built-in "Default" table with Redo on Ctrl+Y and the word deletes.
  ASSERT_EQ(processor.TableCount(), 1);
  EXPECT_EQ(processor.Table(0).TableName(), "Default");
  EXPECT_TRUE(processor.Table(0).Active());
  EXPECT_EQ(processor.TranslateKeyShift('Y', ssCtrl), ccRedo);
  EXPECT_EQ(processor.TranslateKeyShift('Z', ssCtrl), ccUndo);
  EXPECT_EQ(processor.TranslateKeyShift(vkDelete, ssCtrl), ccDelWord);
  EXPECT_EQ(processor.TranslateKeyShift(vkBack, ssCtrl), ccDelWordLeft);
  EXPECT_EQ(processor.TranslateKeyShift('5', ssAlt), ccSetMarker5) << "as in the classic keys";
  // The classic keys, chosen in Options.
  form.ChooseKeyScheme(ksClassic);
  ASSERT_EQ(processor.TableCount(), 2);
  EXPECT_EQ(processor.Table(0).TableName(), "ZynEdit");
  EXPECT_EQ(processor.Table(0).Count(), 57);
  EXPECT_TRUE(processor.Table(0).Active());
  EXPECT_EQ(processor.Table(1).TableName(), "WordStar");
  EXPECT_EQ(processor.Table(1).Count(), 0);
  EXPECT_TRUE(processor.Table(1).Active());
}

// A client still translates a key when it hears that the controller goes: the keyboard
// state the processor reads must outlive it.
class TLastKeyClient : public IZynControllerClient {
public:
  void ControllerDestroyed(TZynController& controller) override {
    command = controller.EntryCommands().TranslateKey(0x25);  // Left
    told = true;
  }
  TZynCommand command = 0;
  bool told = false;
};

TEST(TMainForm, TheKeyboardStateOutlivesTheController) {
  TArgs args;
  TZynApplication app(args.argc, args.argv);
  TLastKeyClient client;
  {
    TMainForm form;
    form.MainController().AddClient(client);
  }
  EXPECT_TRUE(client.told);
  EXPECT_NE(client.command, 0) << "Left is a command of the ZynEdit table";
}

TEST(TZynApplication, AnExceptionReachingTheEventLoopIsShownAndTheProgramGoesOn) {
  TArgs args;
  TZynApplication app(args.argc, args.argv);
  std::vector<QString> shown;
  app.ShowError = [&](const QString& message) { shown.push_back(message); };
  bool later = false;
  // What the control raises without an error handler, then an ordinary event after it.
  QTimer::singleShot(0, [] { throw EEditorError(268); });
  QTimer::singleShot(0, [] { throw std::runtime_error("disk full"); });
  QTimer::singleShot(0, [&] { later = true; });
  QTimer::singleShot(50, &app, &QCoreApplication::quit);
  EXPECT_EQ(TZynApplication::exec(), 0);
  EXPECT_EQ(shown, (std::vector<QString>{"Current operation will exceed the maximum paragraph size",
                                         "disk full"}));
  EXPECT_TRUE(later);
}

}  // namespace
