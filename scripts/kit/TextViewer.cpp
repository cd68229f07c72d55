// The text-file viewer: its rows, the pop-up menu and what each item does.
#include "scripts/kit/TextViewer.h"

#include "scripts/kit/TextViewerDialogs.h"
#include "scripts/kit/WindowServices.h"

#include <QAbstractListModel>
#include <QAction>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace zyn {

// The rows as a list model, read-only.
class TTextRowsModel final : public QAbstractListModel {
public:
  // Keeps a reference, not a copy: the rows belong to the viewer, which replaces their contents in
  // place, so the reference stays good for as long as the viewer's member lives.
  explicit TTextRowsModel(const TTextRows& rows, QObject* parent)
      : QAbstractListModel(parent), rows_(rows) {}

  // Called after the rows have already been replaced. The reset makes the view drop its current
  // row and selection and ask for the count and texts again; nothing may read the model between
  // the replacement and this call.
  void Reset() {
    beginResetModel();
    endResetModel();
  }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override {
    // A list has no children, so any valid parent has zero rows.
    return parent.isValid() ? 0 : static_cast<int>(rows_.Count());
  }

  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const auto row = static_cast<std::size_t>(index.row());
    if (role == Qt::DisplayRole) return QString::fromStdString(rows_.Row(row));
    if (role == Qt::ToolTipRole && rows_.IsCut(row))
      return QCoreApplication::translate("zyn::TTextViewer",
                                         "Line %1 has %2 characters; the first %3 are shown.")
          .arg(row + 1)
          .arg(rows_.LineChars(row))
          .arg(kTextRowChars);
    return {};
  }

private:
  const TTextRows& rows_;
};

namespace {

// The key under which an item is kept in items_: the untranslated menu text without its mnemonic
// mark, so "Page &Up" is found as "Page Up" in whatever language the menu is shown.
QString ItemText(const char* menuText) {
  QString text = QString::fromUtf8(menuText);
  text.remove(u'&');
  return text;
}

}  // namespace

TTextViewer::TTextViewer(QWidget* parent) : QFrame(parent) {
  view_ = new QListView(this);
  model_ = new TTextRowsModel(rows_, this);
  view_->setModel(model_);
  view_->setUniformItemSizes(true);
  view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  view_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  view_->setContextMenuPolicy(Qt::CustomContextMenu);
  // Focus given to the viewer goes on to the list, where the arrow keys and the item shortcuts
  // work.
  setFocusProxy(view_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
  CreatePopupMenu();
  connect(view_, &QListView::customContextMenuRequested, this, [this](const QPoint& at) {
    // A right click on a row makes it current first, unless it is one of the selected.
    const QModelIndex under = view_->indexAt(at);
    // Leaving a selected row alone matters because SetCurrentRow clears the selection: with rows 2
    // to 5 selected, a right click on 3 keeps all four for Print.
    if (under.isValid() && !view_->selectionModel()->isSelected(under)) SetCurrentRow(under.row());
    popup_->popup(view_->viewport()->mapToGlobal(at));
  });
  // Must come after setModel, which gives the view a new selection model; a connection made
  // earlier would hang on the old one. Listeners get -1 when no row is current.
  connect(
      view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
      [this](const QModelIndex& now) { emit CurrentRowChanged(now.isValid() ? now.row() : -1); });
}

TTextViewer::~TTextViewer() {
  // The model reads the rows, which are a member: it goes before them.
  view_->setModel(nullptr);
  // The model is also a child of the viewer, but children are deleted only after the members are
  // gone. Deleting it here takes it off the child list, so it is not deleted twice.
  delete model_;
}

// Takes the untranslated text, marked by QT_TR_NOOP at the call, because it serves twice:
// translated for the menu and plain as the key in items_.
QAction* TTextViewer::AddItem(QMenu* menu, const char* text, const QKeySequence& keys,
                              std::function<void()> action) {
  QAction* item = menu->addAction(tr(text));
  item->setShortcut(keys);
  item->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(item, &QAction::triggered, this, std::move(action));
  // The keys work while the list has the focus, with the menu closed.
  addAction(item);
  items_.insert(ItemText(text), item);
  return item;
}

void TTextViewer::CreatePopupMenu() {
  popup_ = new QMenu(this);
  AddItem(popup_, QT_TR_NOOP("&Find"), QKeySequence::Find, [this] { ShowFind(); });
  AddItem(popup_, QT_TR_NOOP("&Print"), QKeySequence::Print, [this] {
    // Disabled until SetPrintHandler supplies a handler; a disabled action does not answer its
    // shortcut either.
    ShowPrint();
  })->setEnabled(false);
  popup_->addSeparator();
  QMenu* move = popup_->addMenu(tr("&Move"));
  // The submenu's action is made by the menu itself, not by AddItem, so it is entered by hand for
  // MenuItem to find.
  items_.insert(QStringLiteral("Move"), move->menuAction());
  AddItem(move, QT_TR_NOOP("&Top"), QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { MoveTop(); });
  AddItem(move, QT_TR_NOOP("Page &Up"), QKeySequence(Qt::Key_PageUp), [this] { MovePageUp(); });
  AddItem(move, QT_TR_NOOP("Page &Down"), QKeySequence(Qt::Key_PageDown),
          [this] { MovePageDown(); });
  AddItem(move, QT_TR_NOOP("Bottom"), QKeySequence(Qt::CTRL | Qt::Key_End),
          [this] { MoveBottom(); });
  popup_->addSeparator();
  AddItem(popup_, QT_TR_NOOP("&Goto"), QKeySequence(Qt::CTRL | Qt::Key_G), [this] { ShowGoto(); });
  // F3 repeats the last search without the dialog.
  auto* again = new QAction(this);
  // This action is in no menu; adding it to the viewer alone makes its key work.
  again->setShortcut(QKeySequence::FindNext);
  again->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(again, &QAction::triggered, this, [this] {
    if (lastFindText_.isEmpty())
      ShowFind();
    else
      (void)FindNext(lastFindText_, lastDirection_, lastMatch_);
  });
  addAction(again);
}

// Room for 80 columns of the fixed font and 24 rows, with the frame on both sides and a scroll bar
// each way. At 10 pixels a column the text alone takes 800.
QSize TTextViewer::sizeHint() const {
  constexpr int kColumns = 80;
  constexpr int kRows = 24;
  const QFontMetrics metrics(view_->font());
  const int frame = 2 * view_->frameWidth();
  const int bar = view_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  return {metrics.horizontalAdvance(QString(kColumns, u'M')) + frame + bar + 8,
          metrics.lineSpacing() * kRows + frame + bar};
}

// Takes the text without its mnemonic mark; null for a text that names no item.
QAction* TTextViewer::MenuItem(const QString& text) const {
  return items_.value(text, nullptr);
}

void TTextViewer::SetPrintHandler(TPrintHandler handler) {
  printHandler_ = std::move(handler);
  // Tests the member, since the parameter has been moved from. An empty handler disables the item
  // again.
  MenuItem(QStringLiteral("Print"))->setEnabled(static_cast<bool>(printHandler_));
}

// The rows are replaced first, then the model is reset, then row 0 is made current through the new
// count. The last match is forgotten because its number belonged to the old text; the search text
// stays, so F3 works on the new rows.
void TTextViewer::SetRows(TTextRows rows) {
  rows_ = std::move(rows);
  model_->Reset();
  lastFound_.reset();
  if (!rows_.Empty()) SetCurrentRow(0);
}

int TTextViewer::CurrentRow() const {
  const QModelIndex current = view_->currentIndex();
  return current.isValid() ? current.row() : -1;
}

// With no current row this gives 0, which is a real row only when there are rows; callers that
// index with it check for that first.
std::size_t TTextViewer::Current() const {
  return static_cast<std::size_t>(std::max(CurrentRow(), 0));
}

void TTextViewer::SetCurrentRow(int row) {
  if (rows_.Empty()) return;
  // The check for no rows must come before this: clamping to an upper bound of -1 is undefined.
  // With 10 rows, 15 becomes 9 and -3 becomes 0.
  row = std::clamp(row, 0, static_cast<int>(rows_.Count()) - 1);
  const QModelIndex index = model_->index(row);
  view_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
  view_->scrollTo(index);
}

std::vector<std::size_t> TTextViewer::SelectedRows() const {
  std::vector<std::size_t> rows;
  for (const QModelIndex& index : view_->selectionModel()->selectedRows())
    rows.push_back(static_cast<std::size_t>(index.row()));
  // The selection lists rows in the order they were picked, so 7 then 2 is sorted to 2, 7. With
  // nothing selected the current row stands in.
  std::sort(rows.begin(), rows.end());
  if (rows.empty() && CurrentRow() >= 0) rows.push_back(Current());
  return rows;
}

std::size_t TTextViewer::PageRows() const {
  // The hint is -1 when there are no rows; the lower bound of 1 keeps the division valid. A
  // viewport 400 high with rows of 18 gives a page of 22, and a very low one still gives 1.
  const int rowHeight = std::max(view_->sizeHintForRow(0), 1);
  return static_cast<std::size_t>(std::max(view_->viewport()->height() / rowHeight, 1));
}

void TTextViewer::MoveTop() {
  SetCurrentRow(0);
}

void TTextViewer::MovePageUp() {
  SetCurrentRow(static_cast<int>(rows_.PageUp(Current(), PageRows())));
}

void TTextViewer::MovePageDown() {
  SetCurrentRow(static_cast<int>(rows_.PageDown(Current(), PageRows())));
}

void TTextViewer::MoveBottom() {
  if (!rows_.Empty()) SetCurrentRow(static_cast<int>(rows_.Count()) - 1);
}

bool TTextViewer::GoToLine(std::int64_t line) {
  const std::optional<std::size_t> row = rows_.RowOfLine(line);
  // A line without a row leaves the current row where it is.
  if (!row) return false;
  SetCurrentRow(static_cast<int>(*row));
  return true;
}

bool TTextViewer::FindNext(const QString& text, TFindDirection direction, TMatchCase match) {
  // Remembered before anything can fail, so F3 and a reopened Find dialog offer this search even
  // when it found nothing.
  lastFindText_ = text;
  lastDirection_ = direction;
  lastMatch_ = match;
  if (rows_.Empty() || text.isEmpty()) return false;
  // Going on from the row found last; a row the user moved to is searched itself.
  std::optional<std::size_t> from = Current();
  // After a match on row 4 that is still current, searching down starts at 5 and up at 3; had the
  // user moved to 9, it starts at 9. Past the first or last row there is no start, which counts as
  // not found: the search does not wrap round.
  if (lastFound_ && *lastFound_ == *from) {
    if (direction == fdDown)
      from = *from + 1 < rows_.Count() ? std::optional(*from + 1) : std::nullopt;
    else
      from = *from > 0 ? std::optional(*from - 1) : std::nullopt;
  }
  const std::optional<std::size_t> found =
      from ? rows_.Find(text.toStdString(), *from, direction, match) : std::nullopt;
  if (!found) {
    // Told over Find when the search came from there, which then has the keyboard again, so
    // that the next Return searches on instead of reaching the window under the message.
    QWidget* owner = !findDialog_.isNull() && findDialog_->isVisible()
                         ? static_cast<QWidget*>(findDialog_.data())
                         : this;
    (void)TWindowServices::Current().ShowMessage(
        owner,
        InformationMessage(tr("Find").toStdString(),
                           (direction == fdDown ? tr("\"%1\" was not found below this line.")
                                                : tr("\"%1\" was not found above this line."))
                               .arg(text)
                               .toStdString()));
    if (owner != this) {
      findDialog_->activateWindow();
      findDialog_->Text()->setFocus();
    }
    // The current row and the last match are unchanged, so a search the other way still goes on
    // from that match.
    return false;
  }
  lastFound_ = *found;
  SetCurrentRow(static_cast<int>(*found));
  return true;
}

void TTextViewer::Print(const TRowPrint& job) {
  if (printHandler_ && !job.lines.isEmpty()) printHandler_(this, job);
}

// One dialog at a time: it deletes itself on closing, which makes the guarded pointer null, and
// the next call builds a new one. One still open is primed again and brought to the front.
void TTextViewer::ShowFind() {
  if (findDialog_.isNull()) {
    findDialog_ = new TFindRowDialog(this);
    findDialog_->setAttribute(Qt::WA_DeleteOnClose);
    connect(findDialog_, &TFindRowDialog::FindRequested, this,
            [this](const QString& text, TFindDirection direction, TMatchCase match) {
              (void)FindNext(text, direction, match);
            });
  }
  findDialog_->Prime(lastFindText_, lastDirection_, lastMatch_);
  findDialog_->show();
  findDialog_->raise();
  findDialog_->activateWindow();
}

void TTextViewer::ShowGoto() {
  if (rows_.Empty()) return;
  if (gotoDialog_.isNull()) {
    // The row count and the current line, counted from 1, are taken when the dialog is made.
    gotoDialog_ = new TGotoLineDialog(this, rows_.Count(), Current() + 1);
    gotoDialog_->setAttribute(Qt::WA_DeleteOnClose);
    connect(gotoDialog_, &TGotoLineDialog::GoRequested, this,
            [this](std::int64_t line) { (void)GoToLine(line); });
  }
  gotoDialog_->open();
}

void TTextViewer::ShowPrint() {
  if (!printHandler_ || rows_.Empty()) return;
  if (printDialog_.isNull()) {
    // The count of truly selected rows, which may be 0, although SelectedRows would then return
    // the current row.
    const std::size_t selected = view_->selectionModel()->selectedRows().size();
    printDialog_ = new TPrintRowsDialog(this, rows_.Count(), selected);
    printDialog_->setAttribute(Qt::WA_DeleteOnClose);
    connect(printDialog_, &TPrintRowsDialog::PrintRequested, this,
            [this](TPrintRange range, std::int64_t first, std::int64_t last, bool preview) {
              std::vector<std::size_t> rows;
              if (range == prSelected)
                rows = SelectedRows();
              else if (range == prLines)
                rows = rows_.RowsOfLines(first, last);
              else
                rows = rows_.RowsOfLines(1, static_cast<std::int64_t>(rows_.Count()));
              TRowPrint job;
              job.title = printTitle_;
              job.preview = preview;
              for (const std::size_t row : rows)
                job.lines << QString::fromStdString(rows_.Row(row));
              // A range that yields no rows gives a job without lines, which Print drops.
              Print(job);
            });
  }
  printDialog_->open();
}

}  // namespace zyn
