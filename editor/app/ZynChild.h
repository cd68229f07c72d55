// A document window: one text file in a file-bound editor, which can be split into two
// panes over the same text with a bar between them that the user drags.
#pragma once

#include "editor/app/FileStamp.h"
#include "editor/app/HighlightingMenu.h"
#include "editor/engine/HistorySinceSave.h"
#include "editor/engine/TextFileEditor.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <string>

namespace zyn {

class TDocumentLoad;
class TMainForm;
class TQtTextFileEditor;

// The 5-pixel bar between the panes; it hands its mouse to the document window.
class TSplitterBar : public QWidget {
  Q_OBJECT

public:
  explicit TSplitterBar(QWidget* parent);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};

class TChildWindow : public QWidget {
  Q_OBJECT

public:
  static constexpr int SplitterHeight = 5;
  // A drag line keeps more than this many pixels away from the top and bottom edges.
  static constexpr int DragEdge = 3;

  explicit TChildWindow(TMainForm& mainForm, QWidget* parent = nullptr);
  ~TChildWindow() override;
  TChildWindow(const TChildWindow&) = delete;
  TChildWindow& operator=(const TChildWindow&) = delete;

  // The first editor: always there, and its file name is the document's.
  [[nodiscard]] TQtTextFileEditor& Editor1() const { return *editor1_; }
  // The upper pane's editor while split.
  [[nodiscard]] TQtTextFileEditor* SecondEditor() const { return secondEditor_; }
  [[nodiscard]] TSplitterBar* SplitterBar() const { return splitterBar_; }
  // The editor that last received the focus; the Edit, Search and status functions act on it.
  [[nodiscard]] TQtTextFileEditor& CurrentEditor() const { return *currentEditor_; }
  [[nodiscard]] bool IsSplit() const { return isSplit_; }
  // The document's name; the title adds to it that the document is read-only.
  [[nodiscard]] QString Caption() const { return caption_; }
  void SetCaption(const QString& caption);
  // A document whose file could not be read as it stands is read-only, so that no Save
  // changes that file; Save As to another name makes it editable again.
  [[nodiscard]] bool IsReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly);
  // The height of the lower pane (Editor1) while split.
  [[nodiscard]] int Editor1Height() const { return editor1Height_; }
  // Sets it as a drag of the bar would.
  void SetEditor1Height(int height) {
    editor1Height_ = height;
    LayOut();
  }

  void ApplyEditorOptions(TQtTextFileEditor& editor);
  // The language the document is coloured in ("" for none), and the user's choice of it,
  // which then holds over the file's extension.
  [[nodiscard]] std::string Highlighting() const;
  void SetHighlighting(const std::string& language);
  void ApplyOptions();
  void ToggleSplit();

  // Binds Editor1 to name and reads it (new: leaves the text empty). Raises what the load
  // raises; the text is then empty. A large file goes on being read after this returns: its
  // first screen shows, the status bar tells how far the reading is, and a failure or
  // Escape closes the window, so that no document stands for a file it holds only in part.
  void Open(const std::string& name, bool isNew);
  // Before anything uses the document's text: a load under way is finished first. False
  // when the document holds no text of its file because its load failed or was cancelled;
  // the window is then closing and is to be left alone.
  bool FinishLoad();
  // How much of the file has been read while a load runs, 0 .. 100.
  [[nodiscard]] std::optional<int> LoadPercent() const;
  // The file as it was read or last written; a change by another program differs from it.
  void FileWritten();
  [[nodiscard]] bool FileChangedOnDisk() const;
  // The file was there when it was read or written and is gone now.
  [[nodiscard]] bool FileDeletedOnDisk() const;
  // The file as it was read or last written.
  [[nodiscard]] const TFileStamp& Stamp() const { return stamp_; }
  // Before Editor1 writes over its own file: true when the file is as it was read or
  // written, or the user agrees to overwrite what another program wrote or to make again
  // the file another program deleted.
  bool ConfirmOverwrite();
  // When the window becomes active: a file that another program changed is read again,
  // at once when the text is unmodified, else when the user agrees.
  void CheckFileOnDisk();
  // The encoding the text is read and written in (TextEncodingName), with " BOM" after it
  // for a file that starts with a byte order mark; "..." while a large file is being read.
  [[nodiscard]] QString Decoding() const;
  // Reads the file again in encoding, after asking when that loses changes. A file whose
  // bytes are not text in that encoding is said so, and the document stays as it was.
  void ReopenWithEncoding(TTextEncoding encoding);
  // Saves the document as Save does, in encoding; a text with a character the encoding
  // cannot hold is said so before anything is written.
  void SaveWithEncoding(TTextEncoding encoding);

  // True while every change since the text was read or saved can still be undone.
  [[nodiscard]] bool HistoryReachesFile() const;
  // The close question; true when the window may close. Its default, what Enter answers, is
  // Yes only while HistoryReachesFile, else Cancel: after a large mistaken edit Enter must
  // not write it over the file.
  bool CloseQuery();

  // What the status bar says, once, when the history first gives up old steps, and how long.
  static constexpr const char* HistoryDroppedNotice = QT_TRANSLATE_NOOP(
      "zyn::TChildWindow", "The undo history is full: the oldest changes can no longer be undone");
  static constexpr int HistoryNoticeMs = 10000;

  // The bar's drag, in this window's coordinates.
  void BarPressed(int y);
  void BarMoved(int y);
  void BarReleased();
  [[nodiscard]] bool DragLineShown() const { return lineDrawn_; }
  [[nodiscard]] int DragLineY() const { return lastLineY_; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  // Colours both panes in the language chosen or named by the file's extension.
  void ApplyHighlighting();
  void SetUpEditor(TQtTextFileEditor& editor);
  void LayOut();
  // With Wrap to Window on, the first editor's lines break at its width.
  void WrapToWindow();
  void EditorShowStatus();
  // The question before an edit that could not be undone; true goes on.
  bool ConfirmNoUndo();
  void SayIfHistoryDropped();
  void EditorEnter(TQtTextFileEditor& editor);
  void ShowLoadNotices();
  // After the first editor read its text anew, the upper pane shows that text too.
  void ShareTextWithSecondEditor();
  void LoadEnded();
  // The load is over without the file's text: the window goes.
  void LoadFailed(const std::exception* error);

  void ShowTitle();

  TMainForm& mainForm_;
  QString caption_;
  bool readOnly_ = false;
  TQtTextFileEditor* editor1_ = nullptr;
  TDocumentHighlighting highlighting_;
  TQtTextFileEditor* secondEditor_ = nullptr;
  TSplitterBar* splitterBar_ = nullptr;
  QWidget* dragLine_ = nullptr;
  TQtTextFileEditor* currentEditor_ = nullptr;
  bool isSplit_ = false;
  int editor1Height_ = 0;
  int lastClientHeight_ = 0;
  bool dragging_ = false;
  bool lineDrawn_ = false;
  int dragStartY_ = 0;
  int lastLineY_ = 0;
  std::unique_ptr<TDocumentLoad> load_;
  // The document's text is not its file's: a load failed or was cancelled.
  bool loadFailed_ = false;
  TFileStamp stamp_;
  // The changed file the user chose not to read again, or that could not be read: not
  // asked about or told twice.
  TFileStamp declinedStamp_;
  THistorySinceSave history_;
  // The text (its list's id) whose full history the status bar has told of.
  std::uint64_t historyDropSaidFor_ = 0;
};

}  // namespace zyn
