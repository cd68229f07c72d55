// The list control of the browse windows: a page of an ordered view with the columns of a
// layout string, a scroll bar that moves by record and page, and the one-key locator.
#pragma once

#include "scripts/runtime/ListLayout.h"

#include <QElapsedTimer>
#include <QFrame>
#include <QTreeView>

#include <cstdint>
#include <functional>
#include <vector>

class QScrollBar;

namespace zyn {

class TBrowseModelBase;

// The row area: keys move through the view by record and page instead of scrolling a
// fixed set of rows; printable characters typed in quick succession go to the locator as one
// word, as in every list of the desktop; Enter is left to the window (its default button).
class TBrowseView : public QTreeView {
  Q_OBJECT
public:
  explicit TBrowseView(QWidget* parent = nullptr);
  // Tells how many rows fit the row area now.
  void UpdatePageRows();

signals:
  void Navigate(std::uint16_t command);
  // The wheel scrolls the rows (down when positive) without moving the highlight.
  void ScrollRows(int rows);
  // The word typed so far: a key after a pause of the desktop's keyboard input interval
  // begins a new one.
  void LocateKey(const QString& text);
  void PageRowsChanged(int rows);

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  int wheelAngle_ = 0;
  QString typed_;
  QElapsedTimer typedAt_;
};

class TBrowseList : public QFrame {
  Q_OBJECT
public:
  explicit TBrowseList(QWidget* parent = nullptr);

  // Shows the model (not owned) with the column widths, alignments and headers of its layout;
  // nullptr lets go of the model before it is deleted.
  void SetModel(TBrowseModelBase* model);
  [[nodiscard]] TBrowseModelBase* Model() const { return model_; }
  [[nodiscard]] TBrowseView* View() const { return view_; }
  [[nodiscard]] QScrollBar* ScrollBar() const { return bar_; }

  // The layout with the widths the user has given the columns now.
  [[nodiscard]] TListLayout CurrentLayout() const;

  // A move that reads the view may be made elsewhere (on a worker, while the list's moves
  // are held): the mover gets the move to make on a model like this list's and what to call
  // with whether the highlight moved once that model's state is this list's; it returns false
  // to leave the move to the list.
  using TMove = std::function<bool(TBrowseModelBase& model)>;
  using TMover = std::function<bool(const TMove& move, const std::function<void(bool)>& done)>;
  void SetMover(TMover mover) { mover_ = std::move(mover); }

  // A toolbar move (first, prior or next page, prior or next record, last page). True
  // when the command is one of these.
  bool TakeNavigation(std::uint16_t command);
  // The same move; done, when given, learns whether the highlight moved to another row: at
  // once, or once a move made elsewhere is shown (never, when a refill overtook it).
  void Move(std::uint16_t command, const std::function<void(bool moved)>& done = {});
  // Typing a printable character moves to the first row not less than it (on by default).
  void SetLocatorEnabled(bool on) { locator_ = on; }
  [[nodiscard]] static bool IsNavigation(std::uint16_t command);
  // While held, nothing moves the rows (keys, wheel, scroll bar, toolbar, locator): the page
  // is being read elsewhere and will replace what shows.
  void SetMovesHeld(bool held) { held_ = held; }
  [[nodiscard]] bool MovesHeld() const { return held_; }

  // Pixels of a width in dialog units of the list's font, and back.
  [[nodiscard]] int DialogUnitsToPixels(int units) const;
  [[nodiscard]] int PixelsToDialogUnits(int pixels) const;

signals:
  // The highlighted row was double-clicked.
  void RowActivated();
  void HighlightChanged();

protected:
  void focusInEvent(QFocusEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void ShowHighlight(int row);
  // Hands a move that reads the view to the mover; false when the list makes it itself.
  bool MoveElsewhere(const TMove& move, const std::function<void(bool)>& done);
  // The pixels a column needs so that its header and fixed-length values show whole.
  [[nodiscard]] int ReadableWidth(const TListColumn& column) const;
  void UpdateScrollBar();

  TBrowseView* view_ = nullptr;
  QScrollBar* bar_ = nullptr;
  TBrowseModelBase* model_ = nullptr;
  bool syncing_ = false;
  bool locator_ = true;
  bool held_ = false;
  bool failureTold_ = false;  // a read failure waits to be told
  bool rowHeightKnown_ = false;
  bool barUpdated_ = false;
  std::vector<int> shownPixels_;  // each column's width as it opened
  TMover mover_;
};

}  // namespace zyn
