// The scratch world of the window tests.
#include "WindowTestFixture.h"

#include "scripts/kit/WindowRuntime.h"
#include "scripts/runtime/Globals.h"
#include "scripts/runtime/ListLayout.h"
#include "scripts/runtime/ScratchFolder.h"
#include "scripts/windows/UpdateScripts.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTest>

#include <filesystem>

namespace zyn::test {

// Gives each test a world of its own and takes it down again: a temporary working folder, default
// settings, cleared globals, and recorders in place of the desktop services. The store session and
// the frame are made on first use, so a test can still change the configuration before either
// exists. Windows put their messages, command lines and help calls into the fixture's lists, and a
// test steers them through queued answers, the fixed clock and the chosen folder. Settle runs
// after most steps, because windows finish their work and their deletion in queued events.
void WindowTest::SetUp() {
  dir_ = std::make_unique<QTemporaryDir>();
  ASSERT_TRUE(dir_->isValid());
  oldDir_ = QDir::currentPath();
  // Record files and SCRIPTS.INI are addressed by bare name, in the working directory.
  ASSERT_TRUE(QDir::setCurrent(dir_->path()));
  // Each locator key of a test stands alone (a word of its own) unless the test asks for
  // typed words: the keys of a test follow each other faster than any pause.
  oldKeyboardInterval_ = QApplication::keyboardInputInterval();
  QApplication::setKeyboardInputInterval(0);
  // The scratch files go to a folder of the test's, never the user's own.
  scratch_ = std::make_unique<QTemporaryDir>();
  ASSERT_TRUE(scratch_->isValid());
  UseScratchFolderBase(std::filesystem::path(scratch_->path().toStdString()) / "zyn-scripts");
  ProgramStoreConfig() = TStoreConfig{};
  ProgramSettings() = TSettings{};
  WriteDeniedFilesTold().clear();
  Globals().Reset();
  ForgetScriptFormHistory();
  services_ = std::make_unique<TScopedServices>();
  TWindowServices& s = TWindowServices::Current();
  // Returns at once without opening a box, so a test never waits for a user. The message is
  // recorded before the answer is picked.
  s.ShowMessage = [this](QWidget* owner, const TMessage& m) {
    messages_.push_back(m);
    messageOwners_.push_back(owner);
    if (!answers_.empty()) {
      const TMessageButton answer = answers_.front();
      answers_.pop_front();
      return answer;
    }
    return m.defaultButton;
  };
  s.StartCommandLine = [this](std::string_view line) {
    commandLines_.emplace_back(line);
    return true;
  };
  s.ShowHelp = [this](const QString& file, const QString& topic) {
    helpShown_.emplace_back(file, topic);
  };
  now_ = QDateTime(QDate(1999, 12, 14), QTime(17, 30));
  // Reads now_ at each call, so a test can move the clock by assigning now_.
  s.Now = [this] { return now_; };
  s.EndProgram = [this](int code) { programEnds_.push_back(code); };
  s.ChooseFolder = [this](QWidget*, const QString&) { return chosenFolder_; };
  s.StartOnDataFolder = [this](const QString& folder) {
    startedOnFolders_.push_back(folder);
    return true;
  };
}

// Windows go first, while the store, the services and the folder they may use while closing still
// exist.
void WindowTest::TearDown() {
  if (frame_) frame_->close();
  frame_.reset();
  for (QWidget* w : QApplication::topLevelWidgets()) w->close();
  // Runs the deferred deletes of the closed windows before the store and services are dropped.
  Settle();
  store_.reset();
  services_.reset();
  // Leaves the temporary folder before it is removed, so the process does not stay in a folder
  // that is gone.
  QDir::setCurrent(oldDir_);
  QApplication::setKeyboardInputInterval(oldKeyboardInterval_);
  dir_.reset();
  UseScratchFolderBase(ScratchFolderBase());
  scratch_.reset();
}

TProcedureWindow* WindowTest::OpenFromMenu(const char* item) {
  Choose(item);
  Settle();
  TProcedureWindow* window = Frame().ActiveProcedure();
  // EXPECT and not ASSERT, which Google Test allows only in functions that return void; the caller
  // has to check for nullptr.
  EXPECT_NE(window, nullptr) << item;
  return window;
}

std::vector<std::string> WindowTest::MessageTitles() const {
  std::vector<std::string> titles;
  for (const TMessage& m : messages_) titles.push_back(m.title);
  return titles;
}

// Takes the configuration as it stands at the first call, so tests set ProgramStoreConfig() before
// that.
TStoreSession& WindowTest::Store() {
  if (!store_) {
    store_ = std::make_unique<TStoreSession>(ProgramStoreConfig(), listener_);
    EXPECT_TRUE(store_->Open(fiTypes));
    EXPECT_TRUE(store_->Open(fiScripts));
  }
  return *store_;
}

std::int64_t WindowTest::ScriptCount() {
  // No real count is -1, so an untouched value cannot pass for an empty file.
  std::int64_t count = -1;
  const TStoreResult r = Store().CountScripts(count);
  EXPECT_TRUE(r.Ok()) << r.errorText;
  return count;
}

std::int64_t WindowTest::TypeCount() {
  std::int64_t count = -1;
  const TStoreResult r = Store().CountTypes(count);
  EXPECT_TRUE(r.Ok()) << r.errorText;
  return count;
}

TTypesRecord WindowTest::AddType(const std::string& type, const std::string& extension) {
  TTypesRecord rec;
  rec.Script_Type = type;
  rec.Extension = extension;
  EXPECT_TRUE(Store().AddType(rec).Ok());
  // Returns the record that went through the store, with the Id by which tests fetch it later.
  return rec;
}

TScriptsRecord WindowTest::AddScript(const std::string& name, const std::string& type,
                                     const std::string& extension) {
  TScriptsRecord rec;
  rec.Name = name;
  rec.Script_Type = type;
  rec.Extension = extension;
  rec.Revision = 1001001;
  EXPECT_TRUE(Store().AddScript(rec).Ok());
  return rec;
}

TMain& WindowTest::Frame() {
  if (!frame_) {
    frame_ = std::make_unique<TMain>();
    frame_->show();
    frame_->Start();
    frame_->activateWindow();
    Settle();
  }
  return *frame_;
}

// The old frame is closed, deleted and its events settled before the new one is made, so the two
// never exist together. The record files stay as they are.
TMain& WindowTest::FrameAgain() {
  if (frame_) frame_->close();
  frame_.reset();
  Settle();
  return Frame();
}

void WindowTest::Choose(const char* item) {
  QAction* action = Frame().MenuAction(QString::fromUtf8(item));
  // Leaves only this function when the item is missing; the caller runs on with the failure
  // recorded.
  ASSERT_NE(action, nullptr) << item;
  action->trigger();
  Settle();
}

std::string WindowTest::ScratchRunFolder() {
  const TScratchPlace place = ProgramScratchFolder().Place();
  EXPECT_FALSE(place.folder.empty()) << place.error;
  return place.folder;
}

// processEvents alone does not deliver deferred deletes here, so they are sent explicitly. Three
// rounds, because handling an event or a delete can queue further ones.
void WindowTest::Settle() {
  for (int i = 0; i < 3; ++i) {
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

void WindowTest::TypeText(QWidget* widget, const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    // A character outside the basic plane takes two units that must go out in one key press. For a
    // letter and an emoji, three units, the loop sends units 0 and then 1 to 2.
    const qsizetype length =
        text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2
                                                                                               : 1;
    const QString one = text.mid(i, length);
    const char32_t code = one.toUcs4().value(0);
    // A letter's key is its capital (Qt's key codes follow Latin-1 for those), else unknown.
    const bool latin = code < 0x80 || (code >= 0xC0 && code <= 0xFF);
    // For a (0x61) the key is that of A (0x41), while the text sent stays a small a.
    const auto key = static_cast<Qt::Key>(latin ? static_cast<int>(QChar::toUpper(code))
                                                : static_cast<int>(Qt::Key_unknown));
    QTest::sendKeyEvent(QTest::Press, widget, key, one, Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, widget, key, one, Qt::NoModifier);
    // The loop adds one itself, so only the second unit of a pair is skipped here.
    i += length - 1;
  }
}

void TypesModelTest::MakeModel(std::initializer_list<const char*> types, const char* layout) {
  for (const char* name : types) types_.push_back(AddType(name, "X"));
  // The view is made after the types are added, and the model is then built over the view.
  view_ = std::make_unique<TTypeView>(Store());
  model_ = std::make_unique<TTypesModel>(*view_, ParseListLayout(layout).value(), TypeListFields());
}

// Takes down in reverse order: the model uses the view, and the view uses the session that the
// base class closes.
void TypesModelTest::TearDown() {
  model_.reset();
  view_.reset();
  WindowTest::TearDown();
}

}  // namespace zyn::test
