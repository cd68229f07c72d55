// The text-file viewer of the window kit: a list of the rows of a text file with a pop-up
// menu to find a text, print lines, move by page and go to a line.
#pragma once

#include "scripts/kit/TextViewerDialogs.h"
#include "scripts/runtime/TextRows.h"

#include <QFrame>
#include <QHash>
#include <QPointer>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

class QAction;
class QListView;
class QMenu;

namespace zyn {

class TTextRowsModel;

// What the user asked to print: the rows chosen, in file order, and whether to preview them.
struct TRowPrint {
  QString title;
  QStringList lines;
  bool preview = false;
};

// A read-only list of text rows; one row is current (highlighted) whenever there are rows,
// and any rows may be selected besides. The pop-up menu (right click, or the menu key)
// holds "&Find", "&Print", "&Move" with "&Top", "Page &Up", "Page &Down" and "Bottom", and
// "&Goto". Find and Goto open small dialogs of their own; a search continues from the row
// after the one it found last, or from the current row once the user moved.
class TTextViewer : public QFrame {
  Q_OBJECT
public:
  explicit TTextViewer(QWidget* parent = nullptr);
  ~TTextViewer() override;

  void SetRows(TTextRows rows);
  [[nodiscard]] const TTextRows& Rows() const { return rows_; }
  // The caption of printed pages.
  void SetPrintTitle(const QString& title) { printTitle_ = title; }

  [[nodiscard]] QListView* View() const { return view_; }
  // Room for 80 columns and 24 rows of the list's font: a licence or a listing shows whole.
  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QMenu* PopupMenu() const { return popup_; }
  // The menu's items by their text without "&" ("Find", "Page Down", "Goto").
  [[nodiscard]] QAction* MenuItem(const QString& text) const;
  // The current row, -1 without rows.
  [[nodiscard]] int CurrentRow() const;
  void SetCurrentRow(int row);
  // The selected rows in file order (the current row when nothing else is selected).
  [[nodiscard]] std::vector<std::size_t> SelectedRows() const;
  // Rows that fit the list's height now (at least 1).
  [[nodiscard]] std::size_t PageRows() const;

  // The moves of the menu.
  void MoveTop();
  void MovePageUp();
  void MovePageDown();
  void MoveBottom();
  // Makes the row of a line number current (past the end: the last row); false when the
  // number is below 1.
  bool GoToLine(std::int64_t line);
  // Finds the next row holding text in the direction and makes it current; false, with the
  // message "not found" shown, when no further row holds it.
  bool FindNext(const QString& text, TFindDirection direction, TMatchCase match);
  // Hands the rows of a range to the printing of the program.
  void Print(const TRowPrint& job);

  // The dialogs while open (for the keys and for tests).
  [[nodiscard]] TFindRowDialog* FindDialog() const { return findDialog_.data(); }
  [[nodiscard]] TGotoLineDialog* GotoDialog() const { return gotoDialog_.data(); }
  [[nodiscard]] TPrintRowsDialog* PrintDialog() const { return printDialog_.data(); }

  // Where this viewer's prints go (the window that holds it chooses the program's printing);
  // without one the Print item is disabled.
  using TPrintHandler = std::function<void(QWidget* parent, const TRowPrint& job)>;
  void SetPrintHandler(TPrintHandler handler);

  void ShowFind();
  void ShowGoto();
  void ShowPrint();

signals:
  void CurrentRowChanged(int row);

private:
  void CreatePopupMenu();
  QAction* AddItem(QMenu* menu, const char* text, const QKeySequence& keys,
                   std::function<void()> action);
  [[nodiscard]] std::size_t Current() const;

  TTextRows rows_;
  QListView* view_ = nullptr;
  TTextRowsModel* model_ = nullptr;
  QMenu* popup_ = nullptr;
  QHash<QString, QAction*> items_;
  QPointer<TFindRowDialog> findDialog_;
  QPointer<TGotoLineDialog> gotoDialog_;
  QPointer<TPrintRowsDialog> printDialog_;
  QString printTitle_;
  TPrintHandler printHandler_;
  // The row the last search found; a search from there goes on past it.
  std::optional<std::size_t> lastFound_;
  QString lastFindText_;
  TFindDirection lastDirection_ = fdDown;
  TMatchCase lastMatch_ = mcIgnoreCase;
};

}  // namespace zyn
