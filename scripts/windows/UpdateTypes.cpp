// Procedure UpdateTypes.
#include "scripts/windows/UpdateTypes.h"

#include "scripts/kit/CharacterLimit.h"
#include "scripts/kit/FieldHistory.h"
#include "scripts/kit/FormQuestions.h"
#include "scripts/kit/WindowServices.h"
#include "scripts/windows/FormWrite.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zyn {

namespace {

// Builds, fills and saves a small form with two text fields, a script type and a file extension,
// for one record. The caller's request picks the path in Prime: an insertion starts from a cleared
// record, a change reads the record again by its Id, and a deletion is carried out there with no
// form to show. The OK button and the commands share Save, which moves edited fields into record_
// and hands SaveFormRecord the write itself and the steps around it. The field history sits in one
// static memory, so what it holds outlasts the single form.
TFieldMemory& UpdateTypesMemory() {
  static TFieldMemory memory;
  return memory;
}

// After "try again" on a record someone else wrote meanwhile, the write goes over theirs.
void TakeStoredVersion(TStoreSession& session, TTypesRecord& record) {
  // Only Version is taken over, so the values the user entered survive. When the fetch fails, the
  // record keeps the Version it had.
  TTypesRecord stored;
  if (session.FetchTypeById(record.Id, stored)) record.Version = stored.Version;
}

}  // namespace

TUpdateTypes::TUpdateTypes(QWidget* parent)
    : TProcedureWindow(QStringLiteral("UpdateTypes"), rzFixed, parent) {
  setWindowTitle(tr("Add New or Update Type"));
  setWindowIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
  SetHelpTopic(QStringLiteral("~Update_Forms"));

  auto* tabs = new QTabWidget(this);
  auto* general = new QWidget(tabs);
  auto* form = new QFormLayout(general);
  type_ = new QLineEdit(general);
  LimitToCharacters(type_, static_cast<int>(kScriptTypeWidth));
  extension_ = new QLineEdit(general);
  LimitToCharacters(extension_, static_cast<int>(kExtensionWidth));
  SetWidthForCharacters(type_, static_cast<int>(kScriptTypeWidth));
  SetWidthForCharacters(extension_, static_cast<int>(kExtensionWidth));
  // The minimum width becomes the maximum as well, so the layout cannot stretch this short field.
  extension_->setMaximumWidth(extension_->minimumWidth());
  SetStatusText(type_, tr("Type of Script - Format"));
  SetStatusText(extension_, tr("File Extension"));
  SetFirstControl(type_);
  form->addRow(tr("Script Type:"), type_);
  form->addRow(tr("File Extension:"), extension_);
  tabs->addTab(general, tr("General"));

  ok_ = new QPushButton(tr("&OK"), this);
  cancel_ = new QPushButton(tr("Cancel"), this);
  auto* help = new QPushButton(tr("Help"), this);
  SetDefaultButton(ok_);
  SetCancelButton(cancel_);
  connect(ok_, &QPushButton::clicked, this, &TUpdateTypes::Accept);
  connect(cancel_, &QPushButton::clicked, this, &TUpdateTypes::CancelAfterAsking);
  connect(help, &QPushButton::clicked, this, &TUpdateTypes::ShowHelp);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  buttons->addWidget(help);

  auto* outer = new QVBoxLayout(this);
  outer->addWidget(tabs);
  outer->addLayout(buttons);

  history_ = new TFieldHistory(UpdateTypesMemory(), this);
  history_->Register(QStringLiteral("TYP:Script_Type"), type_);
  history_->Register(QStringLiteral("TYP:Extension"), extension_);
}

bool TUpdateTypes::OpenFiles() {
  return OpenFile(fiTypes);
}

bool TUpdateTypes::Prime() {
  switch (Request()) {
    case InsertRecord:
      setWindowTitle(tr("Adding a Types Record"));
      record_.Clear();
      break;
    case ChangeRecord: {
      setWindowTitle(tr("Changing a Types Record"));
      // The buffer only supplies the Id. The fields and Version come from the store, so the form
      // does not start from an outdated copy.
      const TStoreResult read = Session().FetchTypeById(Globals().TYP.Id, record_);
      if (!read) {
        Report(msgRecordRetrievalError, MessageArgsFor(fiTypes, read));
        return false;
      }
      break;
    }
    // False is returned after a successful deletion too, since there is nothing to show. The
    // outcome travels in the response instead.
    case DeleteRecord: DeleteAfterConfirmation(); return false;
    default: record_.Clear(); break;
  }
  type_->setText(QString::fromStdString(std::string(ClipText(record_.Script_Type))));
  extension_->setText(QString::fromStdString(std::string(ClipText(record_.Extension))));
  // The texts are read back from the widgets, not from record_, so an adjustment a field makes to
  // its text when filled does not count as the user's change.
  primedType_ = type_->text();
  primedExtension_ = extension_->text();
  return true;
}

bool TUpdateTypes::HasUnsavedChanges() const {
  // The test for the end comes first because Save leaves the primed texts alone: after a save the
  // fields may still differ from them.
  return !HasEnded() && (type_->text() != primedType_ || extension_->text() != primedExtension_);
}

void TUpdateTypes::DeleteAfterConfirmation() {
  if (Report(msgConfirmDelete) != mbYes) return;
  // The deletion works on a copy, so a Version refreshed for another try does not alter the record
  // buffer. The response is forced only when the deletion went through.
  TTypesRecord doomed = Globals().TYP;
  if (DeleteFormRecord(
          *this, fiTypes, [&] { return Session().DeleteType(doomed); },
          [&] { TakeStoredVersion(Session(), doomed); }))
    ForceResponse(RequestCompleted);
}

bool TUpdateTypes::Save() {
  // A field left as it was shown keeps the text as it was stored, however wide another tool
  // wrote it.
  if (type_->text() != primedType_) record_.Script_Type = type_->text().toStdString();
  if (extension_->text() != primedExtension_) record_.Extension = extension_->text().toStdString();
  // Any request but a change is written as a new record, which matches the cleared record Prime
  // sets up by default.
  const bool change = Request() == ChangeRecord;
  return SaveFormRecord(
      *this, fiTypes, change ? opUpdate : opInsert,
      [&] { return change ? Session().UpdateType(record_) : Session().AddType(record_); },
      [&] { TakeStoredVersion(Session(), record_); },
      [&] {
        history_->Remember();
        Globals().TYP = record_;
      });
}

void TUpdateTypes::Accept() {
  (void)Save();
}

void TUpdateTypes::ShowHelp() {
  TProcedureWindow::ShowHelp();
  (void)TWindowServices::Current().StartCommandLine("WINHLP32.EXE ZYNHELP.HLP");
  update();
}

bool TUpdateTypes::TakeCommand(std::uint16_t command) {
  // Save is passed rather than Accept because its result tells the command code whether the form
  // has ended or stays open.
  return TakeFormCommand(*this, *history_, command, [this] { return Save(); });
}

bool TUpdateTypes::UnderstandsCommand(std::uint16_t command) const {
  return FormUnderstandsCommand(command);
}

}  // namespace zyn
