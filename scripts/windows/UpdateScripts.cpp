// Procedures UpdateScripts and FillScript.
#include "scripts/windows/UpdateScripts.h"

#include "common/TextCodec.h"
#include "scripts/kit/CharacterLimit.h"
#include "scripts/kit/FieldHistory.h"
#include "scripts/kit/FormQuestions.h"
#include "scripts/kit/TabOrder.h"
#include "scripts/kit/WindowServices.h"
#include "scripts/runtime/Dates.h"
#include "scripts/runtime/EntryRefusals.h"
#include "scripts/runtime/Revisions.h"
#include "scripts/windows/FormWrite.h"
#include "scripts/windows/ImportProposal.h"
#include "scripts/windows/SelectTypes.h"
#include "scripts/windows/SourceBox.h"
#include "scripts/windows/SourceColouring.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace zyn {

namespace {

// Runs the script form in two kinds: one adds, changes or deletes a record, the other starts a new
// one from imported text. Build makes the widgets once; Prime fills record_ according to the
// request, and ShowRecord copies it into the entries and notes the shown texts in primed_. Save
// goes the other way, through ReadEntries, the source's length and the type check, to the store.
// The type lookups pass their pair through Globals().TYP, and lookingUp_ keeps one lookup from
// starting another, because moving the focus sets off the same handlers.
constexpr int kGeneralTab = 0;

// The memories are static, so they outlive the windows: a form begins with what earlier forms of
// its kind remembered, until ForgetScriptFormHistory empties both.
TFieldMemory& FormMemory(TScriptFormKind kind) {
  static TFieldMemory update;
  static TFieldMemory fill;
  return kind == sfFillScript ? fill : update;
}

// The shown text is clipped and decoded, so it can differ from the stored bytes. That is why
// changes are judged against the shown text in primed_ and not against the record.
QString FieldText(const std::string& value) {
  return QString::fromStdString(DecodeToUtf8(ClipText(value)));
}

// After "try again" on a record someone else wrote meanwhile, the write goes over theirs.
void TakeStoredVersion(TStoreSession& session, TScriptsRecord& record) {
  // Fetched into a second record so that just the version is taken over and the user's entries
  // stay. When the fetch fails, the version stays as it was.
  TScriptsRecord stored;
  if (session.FetchScript(record.Id, stored)) record.Version = stored.Version;
}

// Translates the text itself, so callers pass the literal marked with QT_TR_NOOP. The font changes
// its family but keeps the size the label had.
QLabel* Note(const char* text, QWidget* parent) {
  auto* label = new QLabel(QCoreApplication::translate("zyn::TUpdateScripts", text), parent);
  QFont arial(QStringLiteral("Arial"));
  arial.setPointSizeF(label->font().pointSizeF());
  label->setFont(arial);
  label->setTextFormat(Qt::PlainText);
  return label;
}

// The title is translated here, while the text must arrive translated, since it may have numbers
// filled in.
TMessage Refusal(const char* title, const QString& text) {
  return WarningMessage(QCoreApplication::translate("zyn::TUpdateScripts", title).toStdString(),
                        text.toStdString());
}

}  // namespace

void ForgetScriptFormHistory() {
  FormMemory(sfUpdateScripts).clear();
  FormMemory(sfFillScript).clear();
}

TUpdateScripts::TUpdateScripts(QWidget* parent) : TUpdateScripts(sfUpdateScripts, parent) {}

// The base class is built before kind_ is set, so the procedure's name is chosen from the
// parameter. Build reads kind_ and therefore has to wait for the constructor's body.
TUpdateScripts::TUpdateScripts(TScriptFormKind kind, QWidget* parent)
    : TProcedureWindow(
          kind == sfFillScript ? QStringLiteral("FillScript") : QStringLiteral("UpdateScripts"),
          rzFixed, parent),
      kind_(kind) {
  Build();
}

TUpdateScripts::~TUpdateScripts() = default;

void TUpdateScripts::Build() {
  const bool fill = kind_ == sfFillScript;
  setWindowTitle(fill ? tr("Enter New Script") : tr("Enter New, or Update Existing Script"));
  setWindowIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
  SetHelpTopic(QStringLiteral("~Update_Forms"));

  tabs_ = new QTabWidget(this);
  SetPageTabs(tabs_);
  auto* general = new QWidget(tabs_);
  auto* grid = new QGridLayout(general);
  const int charWidth = fontMetrics().averageCharWidth();
  // width limits what can be typed, shown sets how much is visible at least: the description
  // accepts kDescriptionWidth characters but asks for room for 48, plus 2 as a margin.
  auto entry = [&](std::size_t width, const char* status, int shown) {
    auto* field = new QLineEdit(general);
    LimitToCharacters(field, static_cast<int>(width));
    field->setMinimumWidth(charWidth * (shown + 2));
    if (status != nullptr) SetStatusText(field, tr(status));
    return field;
  };
  name_ = entry(kNameWidth, QT_TR_NOOP("Script Name"), static_cast<int>(kNameWidth));
  description_ = entry(kDescriptionWidth, QT_TR_NOOP("Script Description"), 48);
  // Two more than kRevisionWidth, which leaves room for the two points in a revision such as
  // 1.001.001.
  revision_ = entry(kRevisionWidth + 2, nullptr, static_cast<int>(kRevisionWidth));
  revision_->setAlignment(Qt::AlignRight);
  revision_->setMaximumWidth(charWidth * (static_cast<int>(kRevisionWidth) + 4));
  date_ = entry(10, QT_TR_NOOP("Revision Date"), 10);
  date_->setMaximumWidth(charWidth * 14);
  type_ = entry(kScriptTypeWidth, QT_TR_NOOP("Type of Script"), static_cast<int>(kScriptTypeWidth));
  type_->setMaximumWidth(charWidth * (static_cast<int>(kScriptTypeWidth) + 4));
  extension_ =
      entry(kExtensionWidth, QT_TR_NOOP("File Extension"), static_cast<int>(kExtensionWidth));
  extension_->setMaximumWidth(charWidth * (static_cast<int>(kExtensionWidth) + 6));

  int row = 0;
  // Uses up one grid row per call, so the order of the calls is the order on the page. A wide
  // field covers the note's column too, and a note passed with it would not be placed.
  auto prompt = [&](const char* text, QLineEdit* field, QLabel* note, bool wide) {
    // The label names its field for a screen reader and on the field's own accessible name.
    auto* label = new QLabel(tr(text), general);
    label->setBuddy(field);
    grid->addWidget(label, row, 0);
    if (wide) {
      grid->addWidget(field, row, 1, 1, 2);
    } else {
      grid->addWidget(field, row, 1);
      if (note != nullptr) grid->addWidget(note, row, 2);
    }
    ++row;
  };
  prompt(QT_TR_NOOP("Name:"), name_, nullptr, true);
  prompt(QT_TR_NOOP("Description:"), description_, nullptr, true);
  prompt(QT_TR_NOOP("Revision:"), revision_,
         fill ? nullptr
              : Note(QT_TR_NOOP("Revisions are entered like this 1.001.001 - Major/Minor/Subminor"),
                     general),
         false);
  prompt(
      QT_TR_NOOP("Date:"), date_,
      fill ? nullptr
           : Note(QT_TR_NOOP("Dates are entered in MM/DD/YYYY.  Optionally as MM/DD/YY."), general),
      false);
  prompt(QT_TR_NOOP("Script Type:"), type_,
         Note(QT_TR_NOOP("The Type & Extension Fields are Selected Fields.  Change in Types."),
              general),
         false);
  prompt(QT_TR_NOOP("Extension:"), extension_, nullptr, false);
  grid->setColumnStretch(2, 1);

  // The importing form has the source on its one page, 12 lines high at least; the other form
  // makes it a tab of its own with at least 20 lines.
  source_ = new TSourceBox(kSourceWidth, fill ? general : tabs_);
  SetStatusText(source_, tr("Script Source"));
  const QFontMetrics fixed(source_->font());
  source_->setMinimumSize(fixed.horizontalAdvance(QLatin1Char('M')) * 80,
                          fixed.lineSpacing() * (fill ? 12 : 20));
  if (fill) {
    auto* notice = new QLabel(general);
    // TFillScript finds the label by this name, so the two must stay alike. It stays hidden until
    // a notice is set.
    notice->setObjectName(QStringLiteral("importNotice"));
    notice->setTextFormat(Qt::PlainText);
    notice->setWordWrap(true);
    // Bold in the palette's own text colour: a fixed red was unreadable on a dark or
    // high-contrast palette.
    QFont bold = notice->font();
    bold.setBold(true);
    notice->setFont(bold);
    notice->hide();
    grid->addWidget(notice, row++, 0, 1, 3);
    auto* sourceLabel = new QLabel(tr("Source:"), general);
    sourceLabel->setBuddy(source_);
    grid->addWidget(sourceLabel, row++, 0, 1, 3);
    grid->addWidget(source_, row++, 0, 1, 3);
    tabs_->addTab(general, tr("General"));
  } else {
    auto* notes = new QVBoxLayout();
    notes->setSpacing(0);
    for (const char* text :
         {QT_TR_NOOP("Notes:"),
          QT_TR_NOOP("Choose Type and Extension from the pop-up window.  They are automatically "
                     "entered for you."),
          QT_TR_NOOP("You may Cut and Paste Script Source using Ctrl+X to Cut, Ctrl+C to Copy and "
                     "Ctrl+V to Paste,"),
          QT_TR_NOOP("to and from any text editor, such as ZynEdit.")})
      notes->addWidget(Note(text, general));
    grid->addLayout(notes, row++, 0, 1, 3);
    grid->setRowStretch(row, 1);
    tabs_->addTab(general, tr("General"));
    tabs_->addTab(source_, tr("Source"));
  }
  // The source is coloured in the language its script type's extension names.
  auto* colouring = new TSourceColouring(*source_);
  // textChanged also reports texts set by the program, so the colouring follows when a record is
  // shown or a type is looked up, not just when the user types.
  connect(extension_, &QLineEdit::textChanged, colouring, &TSourceColouring::SetExtension);
  connect(source_, &TSourceBox::Refused, this, [this](qulonglong wouldBe) {
    (void)Show(Refusal(QT_TR_NOOP("Script Source"),
                       tr("A script's source holds at most %1 characters; with this it would hold "
                          "%2. Nothing was inserted.")
                           .arg(static_cast<qulonglong>(source_->Limit()))
                           .arg(wouldBe)));
  });

  ok_ = new QPushButton(tr("&OK"), this);
  cancel_ = new QPushButton(tr("Cancel"), this);
  auto* help = new QPushButton(tr("Help"), this);
  SetDefaultButton(ok_);
  SetCancelButton(cancel_);
  connect(ok_, &QPushButton::clicked, this, &TUpdateScripts::Accept);
  connect(cancel_, &QPushButton::clicked, this, &TUpdateScripts::CancelAfterAsking);
  connect(help, &QPushButton::clicked, this, [this] { ShowHelp(); });
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  buttons->addWidget(help);
  auto* outer = new QVBoxLayout(this);
  outer->addWidget(tabs_);
  outer->addLayout(buttons);

  SetTabOrder({name_, description_, revision_, date_, type_, extension_});
  // In the other form the source lies on a different tab, so it is not chained to the entries
  // there.
  if (fill) QWidget::setTabOrder(extension_, source_);
  SetFirstControl(name_);

  history_ = new TFieldHistory(FormMemory(kind_), this);
  // These keys name the values within the memory of the form's kind, so a field finds its earlier
  // value again only under the same key.
  history_->Register(QStringLiteral("SCR:Name"), name_);
  history_->Register(QStringLiteral("SCR:Description"), description_);
  history_->Register(QStringLiteral("SCR:Revision"), revision_);
  history_->Register(QStringLiteral("SCR:Date"), date_);
  history_->Register(QStringLiteral("SCR:Script_Type"), type_);
  history_->Register(QStringLiteral("SCR:Extension"), extension_);
  history_->Register(QStringLiteral("SCR:Source"), source_);

  // QLineEdit has no signal for gaining the focus, so the form watches the type entry's events.
  type_->installEventFilter(this);
  // editingFinished also comes when the user leaves an untouched field, so both handlers first ask
  // isModified.
  connect(type_, &QLineEdit::editingFinished, this, &TUpdateScripts::TypeAccepted);
  connect(extension_, &QLineEdit::editingFinished, this, &TUpdateScripts::ExtensionAccepted);
  // A readable revision or date is shown again as the lists show it.
  connect(revision_, &QLineEdit::editingFinished, this, [this] {
    // A text that cannot be read is left as typed; ReadEntries refuses it when the form is saved.
    if (const auto value = ParseRevision(revision_->text().toStdString()))
      revision_->setText(QString::fromStdString(GroupedRevision(*value)));
  });
  connect(date_, &QLineEdit::editingFinished, this, [this] {
    if (const auto value = ParseDate(date_->text().toStdString()))
      date_->setText(QString::fromStdString(FormatDate(*value)));
  });
}

bool TUpdateScripts::OpenFiles() {
  return OpenFile(fiScripts);
}

// False means there is no form to fill in: the record could not be read, the request was a
// deletion and is dealt with, or PrimeSource had nothing to offer.
bool TUpdateScripts::Prime() {
  const bool fill = kind_ == sfFillScript;
  switch (Request()) {
    case InsertRecord:
      setWindowTitle(fill ? tr("Enter New Script") : tr("Adding a Scripts Record"));
      record_.Clear();
      break;
    case ChangeRecord: {
      setWindowTitle(tr("Changing a Scripts Record"));
      // Just the Id of the global buffer is used; the values shown come fresh from the store.
      const TStoreResult read = Session().FetchScript(Globals().SCR.Id, record_);
      if (!read) {
        Report(msgRecordRetrievalError, MessageArgsFor(fiScripts, read));
        return false;
      }
      break;
    }
    case DeleteRecord: DeleteAfterConfirmation(); return false;
    default: record_.Clear(); break;
  }
  // Has to come before ShowRecord, so that what it puts into the record is shown and counted as
  // the starting state.
  if (!PrimeSource(record_)) return false;
  ShowRecord();
  return true;
}

// The plain form takes the record as Prime left it; TFillScript puts the imported source in here.
bool TUpdateScripts::PrimeSource(TScriptsRecord&) {
  return true;
}

void TUpdateScripts::ShowRecord() {
  name_->setText(FieldText(record_.Name));
  description_->setText(FieldText(record_.Description));
  revision_->setText(QString::fromStdString(GroupedRevision(record_.Revision)));
  date_->setText(QString::fromStdString(FormatDate(record_.Date)));
  type_->setText(FieldText(record_.Script_Type));
  extension_->setText(FieldText(record_.Extension));
  source_->SetStoredText(record_.Source);
  QLineEdit* fields[] = {name_, description_, revision_, date_, type_, extension_};
  for (std::size_t i = 0; i < std::size(fields); ++i) {
    fields[i]->setModified(false);
    // Read back from the field, not from the record, because the entry may hold the text in
    // another form. The positions 0 to 5 are shared with IsChanged, and Save uses 0, 1, 4 and 5,
    // so the field lists must keep the same order.
    primed_[i] = fields[i]->text();
  }
}

// Compares texts because the fields' modified flags are cleared by the lookups. A name changed and
// typed back counts as unchanged. The source relies on its document's flag, which saves comparing
// the whole text.
bool TUpdateScripts::IsChanged() const {
  const QLineEdit* fields[] = {name_, description_, revision_, date_, type_, extension_};
  for (std::size_t i = 0; i < std::size(fields); ++i)
    if (fields[i]->text() != primed_[i]) return true;
  return source_->document()->isModified();
}

void TUpdateScripts::DeleteAfterConfirmation() {
  if (Report(msgConfirmDelete) != mbYes) return;
  // A copy, so that a repeated attempt can take the stored version without touching the global
  // buffer.
  TScriptsRecord doomed = Globals().SCR;
  if (DeleteFormRecord(
          *this, fiScripts, [&] { return Session().DeleteScript(doomed); },
          [&] { TakeStoredVersion(Session(), doomed); }))
    ForceResponse(RequestCompleted);
}

// record_ gets revision and date just when both can be read. With both unreadable, only the
// revision's message appears, and the date's turn comes at the next attempt.
bool TUpdateScripts::ReadEntries() {
  const QString revisionText = revision_->text();
  const std::optional<std::int32_t> revision = ParseRevision(revisionText.toStdString());
  QLineEdit* refused = nullptr;
  if (!revision) {
    (void)Show(InvalidRevisionMessage(revisionText.toStdString()));
    refused = revision_;
  }
  const QString dateText = date_->text();
  const std::optional<std::int32_t> date = ParseDate(dateText.toStdString());
  if (refused == nullptr && !date) {
    (void)Show(InvalidDateMessage(dateText.toStdString()));
    refused = date_;
  }
  if (refused != nullptr) {
    // The page must be in front before the focus is set, as the user may have saved from the
    // source's tab.
    tabs_->setCurrentIndex(kGeneralTab);
    refused->setFocus();
    refused->selectAll();
    return false;
  }
  record_.Revision = *revision;
  record_.Date = *date;
  return true;
}

// Runs the checks that can send the user back before the write. Each refusal returns false, leaves
// the form open and puts the focus where the correction is needed.
bool TUpdateScripts::Save() {
  if (!ReadEntries()) return false;
  // A field left as it was shown keeps the text as it was stored: another tool may have
  // written it wider than the field shows, and what the user did not touch is not cut.
  const auto take = [this](std::string& field, const QLineEdit* entry, std::size_t primed) {
    if (entry->text() != primed_[primed]) field = entry->text().toStdString();
  };
  take(record_.Name, name_, 0);
  take(record_.Description, description_, 1);
  take(record_.Script_Type, type_, 4);
  take(record_.Extension, extension_, 5);
  // An unchanged source keeps its bytes as they were stored; a changed one longer than a
  // source may be is cut only when the user agrees.
  if (source_->document()->isModified()) {
    std::string source = source_->StoredText();
    // The limit counts characters, not bytes. A source of exactly kSourceWidth characters passes
    // without a question.
    if (const std::size_t chars = CharCount(source); chars > kSourceWidth) {
      const TMessage question =
          YesNoQuestion(tr("Script Source").toStdString(),
                        tr("This source holds %1 characters; a script's source holds at most %2. "
                           "Save it with only its first %2 characters?")
                            .arg(static_cast<qulonglong>(chars))
                            .arg(static_cast<qulonglong>(kSourceWidth))
                            .toStdString());
      if (Show(question) != mbYes) {
        tabs_->setCurrentWidget(source_);
        source_->setFocus();
        return false;
      }
    }
    record_.Source = std::move(source);
  }
  if (!TypeIsKnownOrAgreed()) return false;
  // A request other than ChangeRecord is stored as a new script.
  const bool change = Request() == ChangeRecord;
  return SaveFormRecord(
      *this, fiScripts, change ? opUpdate : opInsert,
      [&] { return change ? Session().UpdateScript(record_) : Session().AddScript(record_); },
      [&] { TakeStoredVersion(Session(), record_); },
      [&] {
        // Remembering the entries and publishing the record are left to this callback, so that
        // SaveFormRecord decides when they take place.
        history_->Remember();
        Globals().SCR = record_;
      });
}

bool TUpdateScripts::TypeIsKnownOrAgreed() {
  // No type at all is a script's usual state before it has one; a type or extension that no
  // script type has (typed in, the type list escaped) is said before it is stored.
  if (ClipText(record_.Script_Type).empty() && ClipText(record_.Extension).empty()) return true;
  // A probe is used because FetchType may fill the record it is given, and record_ must keep the
  // user's entries.
  TTypesRecord probe;
  probe.Script_Type = record_.Script_Type;
  probe.Extension = record_.Extension;
  // When the types cannot be opened, the pair cannot be confirmed either, and the user is asked
  // just as for an unknown one.
  if (OpenTypes() && Session().FetchType(probe)) return true;
  const TMessage question =
      YesNoQuestion(tr("Unknown Script Type").toStdString(),
                    tr("No script type has the type “%1” with the extension "
                       "“%2”, so an export will not know it. Save the script anyway?")
                        .arg(type_->text(), extension_->text())
                        .toStdString(),
                    miWarning);
  if (Show(question) == mbYes) return true;
  tabs_->setCurrentIndex(0);
  type_->setFocus(Qt::OtherFocusReason);
  return false;
}

void TUpdateScripts::Accept() {
  (void)Save();
}

// A form that has ended reports no changes, even though its entries still differ from primed_.
bool TUpdateScripts::HasUnsavedChanges() const {
  return !HasEnded() && IsChanged();
}

bool TUpdateScripts::eventFilter(QObject* watched, QEvent* event) {
  if (watched == type_ && event->type() == QEvent::FocusIn && !lookingUp_) {
    // Only the user's own way into the entry looks the type up; the window getting the focus
    // back (after the selection list closed) does not.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
        reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason) {
      // Set before the timer fires, so that another focus event in between does not queue a second
      // lookup.
      lookingUp_ = true;
      // The lookup may open a window or move the focus, so it waits until the current focus change
      // is over. Being bound to this, it is dropped if the form is destroyed first.
      QTimer::singleShot(0, this, &TUpdateScripts::LookUpTypeOnEntry);
    }
  }
  return TProcedureWindow::eventFilter(watched, event);
}

// Opens the types at first need and once per form. A failed open leaves the flag unset, so the
// next lookup tries again.
bool TUpdateScripts::OpenTypes() {
  if (!typesOpen_) {
    if (!OpenFile(fiTypes)) return false;
    typesOpen_ = true;
  }
  return true;
}

// Searches with a copy of the global pair and writes it back on success, so a failed search leaves
// the buffer as the caller set it.
bool TUpdateScripts::FindType() {
  if (!OpenTypes()) return false;
  TTypesRecord probe = Globals().TYP;
  if (!Session().FetchType(probe)) return false;
  Globals().TYP = probe;
  return true;
}

// then gets true just for a completed selection. Whatever depends on the choice belongs inside it,
// and callers read the pair from Globals().TYP.
void TUpdateScripts::ChooseType(std::function<void(bool)> then) {
  Call(new TSelectTypes(), SelectRecord,
       [then = std::move(then)](TResponse response) { then(response == RequestCompleted); });
}

void TUpdateScripts::SetTypeFieldsFromBuffer() {
  type_->setText(FieldText(Globals().TYP.Script_Type));
  extension_->setText(FieldText(Globals().TYP.Extension));
  // With the flags cleared, the editingFinished handlers do not take these texts for the user's
  // typing. IsChanged still notices them, since it compares texts.
  type_->setModified(false);
  extension_->setModified(false);
}

// focusNextChild starts from the widget that has the focus, which may be another one after the
// selection window, so from gets it first. The reason given is not one that eventFilter looks up
// on.
void TUpdateScripts::MoveFocusOn(QWidget* from) {
  from->setFocus(Qt::OtherFocusReason);
  focusNextChild();
}

void TUpdateScripts::LookUpTypeOnEntry() {
  if (HasEnded()) return;
  // Only the type is replaced; the search also carries the extension the buffer already held.
  Globals().TYP.Script_Type = type_->text().toStdString();
  if (FindType()) {
    SetTypeFieldsFromBuffer();
    MoveFocusOn(type_);
    // Cleared last: MoveFocusOn takes the focus off the type entry, which sets off TypeAccepted
    // while the lookup is still being finished.
    lookingUp_ = false;
    return;
  }
  ChooseType([this](bool) {
    // Chosen or not, the form takes the pair the buffer holds.
    SetTypeFieldsFromBuffer();
    MoveFocusOn(type_);
    lookingUp_ = false;
  });
}

void TUpdateScripts::TypeAccepted() {
  if (lookingUp_ || !type_->isModified() || HasEnded()) return;
  // Cleared at once, so that leaving the field again with the same text does not start the lookup
  // anew.
  type_->setModified(false);
  auto finish = [this] {
    SetTypeFieldsFromBuffer();
    MoveFocusOn(type_);
    lookingUp_ = false;
  };
  // An emptied type is not searched for; the fields take the pair in the buffer.
  if (ClipText(type_->text().toStdString()).empty()) {
    finish();
    return;
  }
  lookingUp_ = true;
  Globals().TYP.Script_Type = type_->text().toStdString();
  if (FindType()) {
    finish();
    return;
  }
  ChooseType([this, finish](bool chosen) {
    // Without a choice the typed text stays and the user is back in the field. Its flag is already
    // cleared, so moving on unedited does not reopen the list from here; Save asks about an
    // unknown pair.
    if (!chosen) {
      type_->setFocus(Qt::OtherFocusReason);
      lookingUp_ = false;
      return;
    }
    finish();
  });
}

void TUpdateScripts::ExtensionAccepted() {
  if (lookingUp_ || !extension_->isModified() || HasEnded()) return;
  extension_->setModified(false);
  // An extension left blank is accepted without a search.
  if (ClipText(extension_->text().toStdString()).empty()) return;
  Globals().TYP.Script_Type = type_->text().toStdString();
  Globals().TYP.Extension = extension_->text().toStdString();
  // The fields already show the pair that was searched for, so nothing has to be copied back and
  // the focus stays where the user went.
  if (FindType()) return;
  lookingUp_ = true;
  ChooseType([this](bool chosen) {
    lookingUp_ = false;
    if (chosen) {
      SetTypeFieldsFromBuffer();
      return;
    }
    extension_->setFocus(Qt::OtherFocusReason);
  });
}

bool TUpdateScripts::TakeCommand(std::uint16_t command) {
  // Save is handed over as a callback, so a save started by a command passes the same checks as
  // the OK button.
  return TakeFormCommand(*this, *history_, command, [this] { return Save(); });
}

bool TUpdateScripts::UnderstandsCommand(std::uint16_t command) const {
  return FormUnderstandsCommand(command);
}

// The base constructor has already run Build, so the label exists when it is searched for. It is
// made for sfFillScript only; with another kind notice_ would be null.
TFillScript::TFillScript(TImportStep import, QWidget* parent)
    : TUpdateScripts(sfFillScript, parent),
      import_(std::move(import)),
      notice_(findChild<QLabel*>(QStringLiteral("importNotice"))) {}

void TFillScript::SetImportNotice(const QString& text) {
  notice_->setText(text);
  // An empty text hides the label, so it takes no room in the grid.
  notice_->setVisible(!text.isEmpty());
}

bool TFillScript::PrimeSource(TScriptsRecord& record) {
  // An import step that is not set counts as having no source. The step runs before the file name
  // and the record's name are looked at below.
  std::optional<std::string> source = import_ ? import_(*this) : std::nullopt;
  // A blank text (a cancelled dialog, an empty file) ends the form at once, without a message.
  if (!source || ClipText(*source).empty()) return false;
  record.Source = FitField(*source, kSourceWidth);
  // A name that is already there is kept, and then no type is proposed either.
  if (!importedFile_.empty() && ClipText(record.Name).empty()) {
    // What the file is called is what the user would most likely type.
    if (!OpenTypes()) return true;
    const TImportProposal proposal = ProposeForImport(Session(), importedFile_);
    record.Name = proposal.name;
    if (proposal.type) {
      record.Script_Type = proposal.type->Script_Type;
      record.Extension = proposal.type->Extension;
      // The first lookup from the type entry searches with this buffer, so it starts with the
      // proposed extension too.
      Globals().TYP = *proposal.type;
    }
  }
  return true;
}

}  // namespace zyn
