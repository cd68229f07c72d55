// A scratch folder with fresh record files and settings, the program's globals cleared,
// and the desktop services replaced by recorders, for driving the windows in tests.
#pragma once

#include "scripts/kit/ProcedureWindow.h"
#include "scripts/kit/WindowServices.h"
#include "scripts/store/StoreSession.h"
#include "scripts/windows/Main.h"
#include "scripts/windows/TypeListWindow.h"

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace zyn::test {

// A listener that remembers the opening steps of the test's own session.
class TRecordingListener final : public TOpenListener {
public:
  void OpenStep(const TOpenEvent& event) override { steps.push_back(event.step); }
  std::vector<TOpenStep> steps;
};

class WindowTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // Titles of the message boxes shown so far, in order.
  [[nodiscard]] std::vector<std::string> MessageTitles() const;
  // Answers the next message boxes get, in order; then each gets its default button.
  void Answer(std::initializer_list<TMessageButton> answers) {
    answers_.insert(answers_.end(), answers);
  }

  // A store session of the test's own, beside the windows' sessions, on the same files.
  [[nodiscard]] TStoreSession& Store();
  // The records in each file, through Store(); a count that fails fails the test.
  [[nodiscard]] std::int64_t ScriptCount();
  [[nodiscard]] std::int64_t TypeCount();
  TTypesRecord AddType(const std::string& type, const std::string& extension);
  TScriptsRecord AddScript(const std::string& name, const std::string& type,
                           const std::string& extension);

  // A frame, made, shown and started on first use; FrameAgain() ends it and makes a new one.
  TMain& Frame();
  TMain& FrameAgain();
  // The window that receives toolbar commands in the frame now, if it is a T.
  template <class T>
  [[nodiscard]] T* Active() {
    return dynamic_cast<T*>(Frame().ActiveProcedure());
  }
  // Starts window with request as a caller would and shows it in the frame; nullptr (the
  // window deleted) when it ended in its start step.
  template <class T>
  T* StartInFrame(T* window, TRequest request) {
    Frame();
    Globals().PendingRequest = request;
    if (!window->Start()) {
      delete window;
      return nullptr;
    }
    Frame().Present(window);
    Settle();
    return window;
  }
  // Chooses a menu item of the frame by its text without "&".
  void Choose(const char* item);
  // Chooses a menu item that starts a window and returns the window, now the frame's active
  // one; nullptr (a failure of the test) when none is.
  TProcedureWindow* OpenFromMenu(const char* item);

  // The program's scratch folder of this run, made on first use (below a folder of the test).
  [[nodiscard]] static std::string ScratchRunFolder();

  // Lets queued events (deferred deletes, queued calls) run.
  static void Settle();
  // Types text into widget as key presses, one per character (any script, emoji too), as
  // a keyboard layout or an input method delivers them.
  static void TypeText(QWidget* widget, const QString& text);

  std::vector<TMessage> messages_;
  // The window each message stood over, in the same order.
  std::vector<QPointer<QWidget>> messageOwners_;
  std::deque<TMessageButton> answers_;
  std::vector<std::string> commandLines_;
  std::vector<std::pair<QString, QString>> helpShown_;
  std::vector<int> programEnds_;
  QString chosenFolder_;                   // what the folder dialog answers (empty: cancelled)
  std::vector<QString> startedOnFolders_;  // the program started anew on these data folders
  QDateTime now_;

private:
  std::unique_ptr<QTemporaryDir> dir_;
  std::unique_ptr<QTemporaryDir> scratch_;
  QString oldDir_;
  int oldKeyboardInterval_ = 0;
  std::unique_ptr<TScopedServices> services_;
  TRecordingListener listener_;
  std::unique_ptr<TStoreSession> store_;
  std::unique_ptr<TMain> frame_;
};

// A type view with a browse model over it, for the tests of the list itself.
class TypesModelTest : public WindowTest {
protected:
  // Adds the types (extension "X"), then makes the model with the given layout string.
  void MakeModel(std::initializer_list<const char*> types, const char* layout);
  void TearDown() override;

  std::vector<TTypesRecord> types_;
  std::unique_ptr<TTypeView> view_;
  std::unique_ptr<TTypesModel> model_;
};

}  // namespace zyn::test
