// A document window: its editors, the split view and its bar, the options it applies, the
// close question and the file's state on disk.
#include "editor/app/ZynChild.h"

#include "editor/app/DocumentLoad.h"
#include "editor/app/FileNames.h"
#include "editor/app/UntitledNumbers.h"
#include "editor/app/ZynMain.h"
#include "editor/widget/QtTextFileEditor.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusBar>
#include <QStyleOption>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <limits>

namespace zyn {

// ---- The bar ----

TSplitterBar::TSplitterBar(QWidget* parent) : QWidget(parent) {
  setCursor(Qt::SplitVCursor);
  // Qt does not clear the background of such a widget, so paintEvent has to fill the whole
  // rectangle.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TSplitterBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().button());
  painter.setPen(palette().color(QPalette::Dark));
  // A one-pixel outline reaches one pixel past the rectangle's width and height; without the
  // adjustment the right and bottom edges would be clipped.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TSplitterBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // The cast is unchecked: a bar must have a TChildWindow as its direct parent. The position is
  // mapped because the window's drag methods count y from its own top, not the bar's.
  auto* window = static_cast<TChildWindow*>(parentWidget());
  window->BarPressed(mapTo(window, event->position().toPoint()).y());
}

// No button is checked here; BarMoved ignores moves that no left press has started.
void TSplitterBar::mouseMoveEvent(QMouseEvent* event) {
  auto* window = static_cast<TChildWindow*>(parentWidget());
  window->BarMoved(mapTo(window, event->position().toPoint()).y());
}

void TSplitterBar::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  static_cast<TChildWindow*>(parentWidget())->BarReleased();
}

// ---- The window ----

TChildWindow::TChildWindow(TMainForm& mainForm, QWidget* parent)
    : QWidget(parent), mainForm_(mainForm) {
  setAttribute(Qt::WA_DeleteOnClose);
  SetCaption(QStringLiteral("MDI Child"));
  resize(429, 215);
  editor1_ = new TQtTextFileEditor(this, mainForm_.Seams().FileSystem);
  editor1_->installEventFilter(this);
  SetUpEditor(*editor1_);
  TZynTextFileEditor& e = editor1_->FileEditor();
  e.SetBackupExt("BAK");
  // Fixedsys is a Windows face: where it is missing the desktop's fixed face stays, at the
  // same size.
  e.FixedFont().SetName("Fixedsys");
  e.FixedFont().SetSize(10);
  e.SetWantTab(true);
  // The longest way back the control allows; the split pane shares this text and history.
  e.SetUndoBufferSize(std::numeric_limits<std::uint16_t>::max());
  currentEditor_ = editor1_;
  load_ = std::make_unique<TDocumentLoad>(*editor1_);
  load_->OnEnded = [this] { LoadEnded(); };
  load_->OnProgress = [this] { mainForm_.UpdateStatus(); };
  load_->OnFailed = [this](const std::exception& error) { LoadFailed(&error); };
  load_->OnCancelled = [this] { LoadFailed(nullptr); };
  lastClientHeight_ = height();
  ApplyOptions();
  LayOut();
}

TChildWindow::~TChildWindow() {
  // The editors' events reach into this window; they are cut before the editors go.
  for (TQtTextFileEditor* e : {secondEditor_, editor1_}) {
    if (!e) continue;
    e->OnEnter = nullptr;
    e->Editor().OnShowStatus = nullptr;
    e->Editor().OnConfirmNoUndo = nullptr;
  }
}

void TChildWindow::SetUpEditor(TQtTextFileEditor& editor) {
  TZynTextFileEditor& e = editor.FileEditor();
  e.SetController(&mainForm_.MainController());
  e.SetBorderStyle(bsNone);
  editor.setFrameShape(QFrame::NoFrame);
  e.SetHideSelection(false);
  e.OnShowStatus = [this](TZynCustomEditor&, std::int32_t, int) { EditorShowStatus(); };
  e.OnConfirmNoUndo = [this](TZynCustomEditor&) { return ConfirmNoUndo(); };
  e.OnUserCommand = [](TZynCustomEditor& sender, std::uint16_t command) {
    static_cast<void>(RunProgramCommand(sender, command));
  };
  editor.OnEnter = [this](TQtTextFileEditor& sender) { EditorEnter(sender); };
}

void TChildWindow::ApplyEditorOptions(TQtTextFileEditor& editor) {
  TZynTextFileEditor& e = editor.FileEditor();
  const auto tabSize = static_cast<std::uint8_t>(mainForm_.OptTabSize & 0xFF);
  if (tabSize != 0) e.SetTabSize(tabSize);
  if (mainForm_.FontChosen) e.SetFixedFont(mainForm_.ChosenFont());
  // Setting word wrap wraps the whole text again, even to the same value: a change of
  // another option must not cost a large text that.
  if (e.WordWrap() != mainForm_.WordWrapChecked()) e.SetWordWrap(mainForm_.WordWrapChecked());
  if (mainForm_.OptWrapColumn >= 1) e.SetWrapColumn(mainForm_.OptWrapColumn);
  e.SetAutoIndent(mainForm_.AutoIndentChecked());
  e.SetMakeBackup(mainForm_.AutoBackupChecked());
  // Blanks are taken off only as a file is read, so the option reaches the files opened after it.
  e.SetTrimWhiteSpace(mainForm_.TrimBlanksChecked());
  e.SetTabType(mainForm_.TabTypeChecked());
  e.SetReadOnly(readOnly_);
  editor.SetShowLineNumbers(mainForm_.LineNumbersChecked());
  if (mainForm_.WrapToWindowChecked() && e.VisibleColumns() >= 1)
    e.SetWrapColumn(e.VisibleColumns());
}

void TChildWindow::SetCaption(const QString& caption) {
  caption_ = caption;
  ShowTitle();
}

void TChildWindow::SetReadOnly(bool readOnly) {
  readOnly_ = readOnly;
  for (TQtTextFileEditor* e : {editor1_, secondEditor_})
    if (e) e->FileEditor().SetReadOnly(readOnly);
  ShowTitle();
}

void TChildWindow::ShowTitle() {
  setWindowTitle(readOnly_ ? tr("%1 (read-only)").arg(caption_) : caption_);
}

void TChildWindow::ApplyOptions() {
  ApplyEditorOptions(*editor1_);
  if (isSplit_ && secondEditor_) ApplyEditorOptions(*secondEditor_);
}

void TChildWindow::ToggleSplit() {
  if (!isSplit_) {
    isSplit_ = true;
    mainForm_.SetSplitChecked(true);
    editor1Height_ = height() / 2;
    splitterBar_ = new TSplitterBar(this);
    secondEditor_ = new TQtTextFileEditor(this, mainForm_.Seams().FileSystem);
    SetUpEditor(*secondEditor_);
    // Both panes show one text in one font: the new pane starts with the document's, which
    // the Font dialog's choice (applied below) then replaces in both.
    secondEditor_->FileEditor().SetFixedFont(editor1_->FileEditor().FixedFont());
    ApplyOptions();
    secondEditor_->FileEditor().Attach(&editor1_->FileEditor());
    ApplyHighlighting();
    // Tab in the upper pane moves on to the lower one.
    setTabOrder(secondEditor_, editor1_);
    LayOut();
    splitterBar_->show();
    secondEditor_->show();
  } else {
    isSplit_ = false;
    mainForm_.SetSplitChecked(false);
    const bool hadFocus = secondEditor_->hasFocus();
    currentEditor_ = editor1_;
    secondEditor_->OnEnter = nullptr;
    secondEditor_->Editor().OnShowStatus = nullptr;
    secondEditor_->Editor().OnConfirmNoUndo = nullptr;
    delete secondEditor_;
    secondEditor_ = nullptr;
    delete splitterBar_;
    splitterBar_ = nullptr;
    LayOut();
    if (hadFocus) editor1_->setFocus();
  }
  mainForm_.UpdateButtons();
}

// Stacks the second editor, the bar and Editor1 from top to bottom. With a height of 215 and a
// lower pane of 107, the upper pane takes 0 to 102, the bar 103 to 107 and Editor1 starts at 108.
void TChildWindow::LayOut() {
  const int w = width();
  const int h = height();
  if (!isSplit_) {
    editor1_->setGeometry(0, 0, w, h);
    return;
  }
  // The inner max keeps the upper limit from going below 0 in a window lower than the bar;
  // std::clamp is undefined when its limits are reversed.
  const int lower = std::clamp(editor1Height_, 0, std::max(0, h - SplitterHeight));
  editor1_->setGeometry(0, h - lower, w, lower);
  splitterBar_->setGeometry(0, h - lower - SplitterHeight, w, SplitterHeight);
  secondEditor_->setGeometry(0, 0, w, h - lower - SplitterHeight);
}

void TChildWindow::WrapToWindow() {
  if (mainForm_.WrapToWindowChecked() && editor1_->Editor().VisibleColumns() >= 1)
    editor1_->Editor().SetWrapColumn(editor1_->Editor().VisibleColumns());
}

bool TChildWindow::eventFilter(QObject* watched, QEvent* event) {
  // An editor that was not shown yet when its window was laid out learns its width only
  // when it is shown: its lines break at that width once it has measured it.
  if (watched == editor1_ && event->type() == QEvent::Resize)
    QTimer::singleShot(0, this, [this] { WrapToWindow(); });
  return QWidget::eventFilter(watched, event);
}

void TChildWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int h = height();
  WrapToWindow();
  if (isSplit_) {
    // Without a height to scale from (the window was minimized), the panes start again
    // from halves, as a new split does.
    if (lastClientHeight_ > 0)
      editor1Height_ = static_cast<int>(
          std::lround(static_cast<double>(editor1Height_) * h / lastClientHeight_));
    else
      editor1Height_ = h / 2;
  }
  LayOut();
  WrapToWindow();
  lastClientHeight_ = h;
}

// ---- Dragging the bar ----

void TChildWindow::BarPressed(int y) {
  // Start and last position begin equal, so a click without a move leaves the pane heights
  // unchanged on release.
  dragging_ = true;
  dragStartY_ = y;
  lastLineY_ = y;
}

void TChildWindow::BarMoved(int y) {
  if (!dragging_) return;
  // With a height of 215 only y from 4 to 211 is taken; beyond that the line stays at the last
  // position accepted.
  if (y <= DragEdge || y >= height() - DragEdge) return;
  // Made on the first real move and kept for later drags; as a child it is deleted with the
  // window.
  if (!dragLine_) {
    dragLine_ = new QWidget(this);
    dragLine_->setAttribute(Qt::WA_TransparentForMouseEvents);
    dragLine_->setAutoFillBackground(true);
    QPalette p = dragLine_->palette();
    p.setColor(QPalette::Window, palette().color(QPalette::Shadow));
    dragLine_->setPalette(p);
  }
  // The bar's own height, centred on the pointer, shows where the bar will go.
  dragLine_->setGeometry(0, y - SplitterHeight / 2, width(), SplitterHeight);
  // Needed for a line kept from an earlier drag: panes created by a later split would otherwise
  // lie above it.
  dragLine_->raise();
  dragLine_->show();
  lineDrawn_ = true;
  lastLineY_ = y;
}

void TChildWindow::BarReleased() {
  if (!dragging_) return;
  // dragLine_ may still be null when the press was never followed by an accepted move; lineDrawn_
  // guards against that.
  if (lineDrawn_) {
    dragLine_->hide();
    lineDrawn_ = false;
  }
  // Editor1 is the lower pane, so dragging up makes it taller: 107 with a drag from 105 to 85
  // gives 107 + 105 - 85 = 127. The clamp leaves room for the bar.
  editor1Height_ = std::clamp(editor1Height_ + dragStartY_ - lastLineY_, 0,
                              std::max(0, height() - SplitterHeight));
  dragging_ = false;
  LayOut();
}

// ---- Events of the editors ----

void TChildWindow::EditorShowStatus() {
  mainForm_.UpdateStatus();
  mainForm_.UpdateButtons();
  SayIfHistoryDropped();
}

bool TChildWindow::ConfirmNoUndo() {
  QMessageBox box(QMessageBox::Question, mainForm_.windowTitle(),
                  tr("This cannot be undone. Go on?"), QMessageBox::Yes | QMessageBox::No, this);
  box.setDefaultButton(QMessageBox::No);
  const bool goOn = mainForm_.Seams().RunDialog(box) == QMessageBox::Yes;
  if (goOn) history_.EditNotRecorded();
  return goOn;
}

void TChildWindow::SayIfHistoryDropped() {
  // Once for each text: after the first time the history is full, typing on drops old steps
  // all the time, and saying so at every keystroke would only hide the status bar.
  const TParaList& text = editor1_->FileEditor().Text();
  if (text.UndoBuffer().DropCount() == 0 || historyDropSaidFor_ == text.Id()) return;
  historyDropSaidFor_ = text.Id();
  mainForm_.statusBar()->showMessage(tr(HistoryDroppedNotice), HistoryNoticeMs);
}

void TChildWindow::EditorEnter(TQtTextFileEditor& editor) {
  currentEditor_ = &editor;
  // The status bar shows the pane that has the focus, whether or not its caret moves.
  mainForm_.UpdateButtons();
}

// ---- The file ----

void TChildWindow::Open(const std::string& name, bool isNew) {
  TZynTextFileEditor& e = editor1_->FileEditor();
  e.SetFileName(name);
  SetReadOnly(false);
  if (isNew) {
    e.SetIsOpen(false);
    stamp_ = TFileStamp();
    history_.Note(e.Text());
    ApplyHighlighting();
    return;
  }
  // The file as it was when its reading began: a change while a large file is read is a
  // change by another program too.
  FileWritten();
  (void)load_->Start(name);
}

QString TChildWindow::Decoding() const {
  // The encoding is known once the text is whole.
  if (LoadPercent()) return QStringLiteral("...");
  const TZynTextFileEditor& e = editor1_->FileEditor();
  const QString name = QString::fromLatin1(TextEncodingName(e.TextEncoding()));
  return e.HasBom() ? name + QStringLiteral(" BOM") : name;
}

bool TChildWindow::FinishLoad() {
  if (loadFailed_) return false;
  return !load_->Running() || load_->Finish();
}

std::optional<int> TChildWindow::LoadPercent() const {
  if (!load_ || !load_->Running()) return std::nullopt;
  return load_->Percent();
}

void TChildWindow::LoadEnded() {
  SetReadOnly(editor1_->FileEditor().PartlyRead());
  // The text is now as its file holds it.
  history_.Note(editor1_->FileEditor().Text());
  mainForm_.UpdateButtons();
  ShowLoadNotices();
}

void TChildWindow::LoadFailed(const std::exception* error) {
  loadFailed_ = true;
  const std::string name = editor1_->FileEditor().FileName();
  if (error) mainForm_.ShowError(FileFailureMessage("read", name, *error));
  if (QMdiSubWindow* frame = mainForm_.FrameOf(*this))
    frame->close();
  else
    close();
}

void TChildWindow::ReopenWithEncoding(TTextEncoding encoding) {
  TZynTextFileEditor& e = editor1_->FileEditor();
  if (!e.IsOpen()) return;
  if (e.Modified()) {
    QMessageBox box(QMessageBox::Question, mainForm_.windowTitle(),
                    tr("%1 is read again as %2: the changes made to it are lost. Go on?")
                        .arg(Caption(), QString::fromLatin1(TextEncodingName(encoding))),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setDefaultButton(QMessageBox::No);
    if (mainForm_.Seams().RunDialog(box) != QMessageBox::Yes) return;
  }
  try {
    e.ReloadAs(encoding);
  } catch (const std::exception& error) {
    mainForm_.ShowError(tr("%1 The document is left as it was.")
                            .arg(FileFailureMessage("read", e.FileName(), error)));
    return;
  }
  SetReadOnly(e.PartlyRead());
  FileWritten();
  ShareTextWithSecondEditor();
  ShowLoadNotices();
  mainForm_.UpdateButtons();
}

void TChildWindow::SaveWithEncoding(TTextEncoding encoding) {
  TZynTextFileEditor& e = editor1_->FileEditor();
  if (const std::optional<std::string> why = e.UnwritableIn(encoding)) {
    mainForm_.ShowError(tr("%1. Nothing was saved.").arg(QString::fromStdString(*why)));
    return;
  }
  e.SetSaveEncoding(encoding);
  (void)mainForm_.SaveDocument(*this);
  e.SetSaveEncoding(std::nullopt);
  ShareTextWithSecondEditor();
  mainForm_.UpdateButtons();
}

void TChildWindow::ShareTextWithSecondEditor() {
  if (secondEditor_ && &secondEditor_->FileEditor().Text() != &editor1_->FileEditor().Text())
    secondEditor_->FileEditor().Attach(&editor1_->FileEditor());
}

void TChildWindow::ShowLoadNotices() {
  const std::string text = LoadNoticeText(editor1_->FileEditor().LoadNotices());
  if (text.empty()) return;
  QMessageBox box(QMessageBox::Information, mainForm_.windowTitle(), QString::fromStdString(text),
                  QMessageBox::Ok, this);
  box.setInformativeText(Caption());
  mainForm_.Seams().RunDialog(box);
}

std::string TChildWindow::Highlighting() const {
  return editor1_->Editor().Syntax().Language();
}

void TChildWindow::SetHighlighting(const std::string& language) {
  highlighting_.Choose(language);
  ApplyHighlighting();
}

void TChildWindow::ApplyHighlighting() {
  const std::string language = highlighting_.LanguageFor(editor1_->FileEditor().FileName());
  for (TQtTextFileEditor* editor : {editor1_, secondEditor_})
    if (editor && editor->Editor().Syntax().Language() != language)
      static_cast<void>(editor->SetSyntaxLanguage(language));
}

void TChildWindow::FileWritten() {
  ApplyHighlighting();
  stamp_ = TFileStamp::Of(editor1_->FileEditor().FileName());
  declinedStamp_ = TFileStamp();
  history_.Note(editor1_->FileEditor().Text());
}

bool TChildWindow::HistoryReachesFile() const {
  return history_.Whole(editor1_->FileEditor().Text());
}

bool TChildWindow::FileDeletedOnDisk() const {
  return stamp_.Exists && !TFileStamp::Of(editor1_->FileEditor().FileName()).Exists;
}

// A file that has vanished does not count as changed; both stamps must exist. Since device and
// inode are compared too, a file replaced by another is noticed even if size and time agree.
bool TChildWindow::FileChangedOnDisk() const {
  if (!stamp_.Exists) return false;
  const TFileStamp now = TFileStamp::Of(editor1_->FileEditor().FileName());
  return now.Exists && !(now == stamp_);
}

bool TChildWindow::ConfirmOverwrite() {
  QString question;
  if (FileDeletedOnDisk())
    // Saving would make the file again where another program meant it to be gone.
    question = tr("%1 has been deleted by another program since it was read or saved.\n"
                  "Do you wish to save it again with this text?")
                   .arg(Caption());
  else if (FileChangedOnDisk())
    question = tr("%1 has been changed by another program since it was read or saved.\n"
                  "Do you wish to overwrite it with this text?")
                   .arg(Caption());
  else
    return true;
  QMessageBox box(QMessageBox::Warning, mainForm_.windowTitle(), question,
                  QMessageBox::Yes | QMessageBox::No, this);
  box.setDefaultButton(QMessageBox::No);
  return mainForm_.Seams().RunDialog(box) == QMessageBox::Yes;
}

void TChildWindow::CheckFileOnDisk() {
  // A file changed while it is read is looked at again once it has been read.
  if (load_->Running() || !FileChangedOnDisk()) return;
  const TFileStamp now = TFileStamp::Of(editor1_->FileEditor().FileName());
  if (now == declinedStamp_) return;
  TZynTextFileEditor& e = editor1_->FileEditor();
  if (e.Modified()) {
    QMessageBox box(QMessageBox::Question, mainForm_.windowTitle(),
                    tr("%1 has been changed by another program.\n"
                       "Do you wish to read it again and lose your changes?")
                        .arg(Caption()),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setDefaultButton(QMessageBox::No);
    if (mainForm_.Seams().RunDialog(box) != QMessageBox::Yes) {
      declinedStamp_ = now;
      return;
    }
  }
  try {
    // An encoding the user chose is kept; UTF-8 and Windows-1252 are found from the bytes again.
    if (HeldAsUtf8(e.TextEncoding()))
      e.ReloadAs(e.TextEncoding());
    else
      e.LoadFromFile(e.FileName());
    SetReadOnly(e.PartlyRead());
    FileWritten();
    ShareTextWithSecondEditor();
    ShowLoadNotices();
  } catch (const std::exception& error) {
    // Told once: the same file is not tried again at each activation.
    declinedStamp_ = now;
    mainForm_.ShowError(FileFailureMessage("read", e.FileName(), error));
  }
  mainForm_.UpdateButtons();
}

// ---- Closing ----

bool TChildWindow::CloseQuery() {
  if (!editor1_->Editor().Modified()) return true;
  QMessageBox box(QMessageBox::Information, mainForm_.windowTitle(),
                  tr("%1 has changed, do you wish to save?").arg(Caption()),
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
  box.setDefaultButton(HistoryReachesFile() ? QMessageBox::Yes : QMessageBox::Cancel);
  const int answer = mainForm_.Seams().RunDialog(box);
  if (answer == QMessageBox::No) return true;
  if (answer != QMessageBox::Yes) return false;
  if (QMdiSubWindow* frame = mainForm_.FrameOf(*this)) {
    mainForm_.MdiArea()->setActiveSubWindow(frame);
    editor1_->setFocus();
  }
  // A save that was cancelled or failed keeps the window, so that the text is not lost.
  return mainForm_.SaveDocument(*this);
}

void TChildWindow::closeEvent(QCloseEvent* event) {
  if (!CloseQuery()) {
    event->ignore();
    return;
  }
  // A window closed while its file is read takes nothing of it along.
  load_->Cancel();
  if (const std::optional<int> number = UntitledNumberOf(Caption().toStdString()))
    mainForm_.UntitledInUse().Release(*number);
  event->accept();
}

}  // namespace zyn
