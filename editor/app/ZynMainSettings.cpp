// The main window's kept settings and its key sets: what is read at start-up, shown in the
// menus and written back whenever the user changes it.
#include "editor/app/ZynMain.h"

#include "editor/app/dialogs/KeybCmd.h"

#include <QAction>
#include <QByteArray>

#include <filesystem>

namespace zyn {

namespace {

// A settings file holds text; a zero byte says the name is taken by something else, which
// the program must not write over.
bool HoldsSettings(const TIniFile& file) {
  return file.Text().find('\0') == std::string::npos;
}

// Loads the file; a new one starts with a line that says what it is, which also gives its lines
// this system's line end.
bool Readable(TIniFile& file) {
  if (!file.Load() || !HoldsSettings(file)) return false;
  if (file.Text().empty()) file.Parse("# ZynEdit's settings, kept from one run to the next\n");
  return true;
}

}  // namespace

void TMainForm::UseKeyScheme(TKeyScheme scheme) {
  keyScheme_ = scheme;
  LoadKeyTables(scheme);
  ShowMenuKeys();
  if (keyCommand_) keyCommand_->SetLines(KeyCommandLines(scheme));
}

void TMainForm::ChooseKeyScheme(TKeyScheme scheme) {
  UseKeyScheme(scheme);
  SaveSettings();
}

void TMainForm::UseSettingsFile(std::string path) {
  settingsPath_ = std::move(path);
  settingsWritable_ = false;
  settingsFile_ = std::make_unique<TIniFile>(settingsPath_);
  if (settingsPath_.empty() || !Readable(*settingsFile_)) return;
  settingsWritable_ = true;
  ApplySettings(ReadSettings(*settingsFile_));
}

void TMainForm::ApplySettings(const TZynEditSettings& settings) {
  autoIndentItem_->setChecked(settings.AutoIndent);
  autoBackupItem_->setChecked(settings.AutoBackup);
  trimBlanksItem_->setChecked(settings.TrimBlanks);
  recoveryItem_->setChecked(settings.KeepRecovery);
  sessionItem_->setChecked(settings.RestoreSession);
  lineNumbersItem_->setChecked(settings.LineNumbers);
  fixedTabsItem_->setChecked(settings.TabType == ttFixed);
  realTabsItem_->setChecked(settings.TabType == ttReal);
  smartTabsItem_->setChecked(settings.TabType == ttSmart);
  OptTabSize = settings.TabSize;
  wordWrapItem_->setChecked(settings.WordWrap);
  wrapToWindowItem_->setChecked(settings.WrapToWindow);
  wrapAtColumnItem_->setEnabled(!settings.WrapToWindow);
  OptWrapColumn = settings.WrapColumn;
  if (settings.Font) {
    chosenFont_.Assign(*settings.Font);
    FontChosen = true;
  }
  if (settings.Keys != keyScheme_) UseKeyScheme(settings.Keys);
  // The toolkit brings a place that is off every screen now back onto one.
  if (!settings.Geometry.empty())
    restoreGeometry(QByteArray::fromBase64(QByteArray::fromStdString(settings.Geometry)));
  ApplyOptionsToAll();
}

TZynEditSettings TMainForm::CurrentSettings() const {
  TZynEditSettings s;
  s.AutoIndent = AutoIndentChecked();
  s.AutoBackup = AutoBackupChecked();
  s.TrimBlanks = TrimBlanksChecked();
  s.KeepRecovery = RecoveryChecked();
  s.RestoreSession = SessionChecked();
  s.LineNumbers = LineNumbersChecked();
  s.TabType = TabTypeChecked();
  s.TabSize = OptTabSize;
  s.WordWrap = WordWrapChecked();
  s.WrapToWindow = WrapToWindowChecked();
  s.WrapColumn = OptWrapColumn;
  s.Keys = keyScheme_;
  if (FontChosen) s.Font = chosenFont_.Font();
  s.Geometry = saveGeometry().toBase64().toStdString();
  return s;
}

void TMainForm::SaveSettings() {
  if (!settingsWritable_) return;
  // Read again first: what another ZynEdit or the user wrote there since is kept, and a file
  // that has become unreadable or been replaced by something else is left alone.
  if (!Readable(*settingsFile_)) {
    settingsWritable_ = false;
    DisplayHint(tr("The settings are not kept: %1 cannot be read")
                    .arg(QString::fromStdString(settingsPath_)));
    return;
  }
  WriteSettings(*settingsFile_, CurrentSettings());
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(settingsPath_).parent_path(), error);
  if (!settingsFile_->Save())
    DisplayHint(
        tr("The settings could not be written to %1").arg(QString::fromStdString(settingsPath_)));
}

void TMainForm::OptionsChanged() {
  ApplyOptionsToAll();
  SaveSettings();
}

}  // namespace zyn
