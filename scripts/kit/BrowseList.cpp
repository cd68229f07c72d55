// The browse list control: layout, keys, locator, scroll bar and highlight.
#include "scripts/kit/BrowseList.h"

#include "scripts/kit/BrowseModel.h"
#include "scripts/kit/CellText.h"
#include "scripts/kit/ProcedureWindow.h"
#include "scripts/kit/ToolbarCommands.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>
#include <climits>

namespace zyn {

namespace {

constexpr qsizetype kLongestTypedWord = 64;

// Until the row counter has told where the highlight stands, the scroll bar shows it roughly:
// at the top, somewhere in between, or at the end.
constexpr int kBarTop = 0;
constexpr int kBarMiddle = 50;
constexpr int kBarEnd = 100;

// Draws a cell: the selection over the whole cell, the text with its column's indent and
// alignment, cut with "…" when it is wider than the cell, and the divider on its right.
// A page down paints every cell of the page afresh; the style's general item painting lays
// each text out three times (for the cell's parts, its size and its drawing), which made
// painting most of a page move's cost.
class TColumnDelegate final : public QStyledItemDelegate {
public:
  TColumnDelegate(const TBrowseList& list, QObject* parent)
      : QStyledItemDelegate(parent), list_(list) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    const QPalette::ColorGroup group =
        (option.state & QStyle::State_Enabled) == 0  ? QPalette::Disabled
        : (option.state & QStyle::State_Active) != 0 ? QPalette::Active
                                                     : QPalette::Inactive;
    if (selected) painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));
    const TListColumn* column = Column(index.column());
    const auto align = static_cast<Qt::Alignment>(index.data(Qt::TextAlignmentRole).toInt());
    const QRect box = TextBox(option, column, align);
    painter->save();
    painter->setPen(
        option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    cellText_.Draw(*painter, option.font, box, align, option.direction,
                   index.data(Qt::DisplayRole).toString());
    if (column != nullptr && column->divider) {
      painter->setPen(option.palette.color(QPalette::Mid));
      painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
    }
    painter->restore();
  }

private:
  [[nodiscard]] const TListColumn* Column(int index) const {
    const TBrowseModelBase* model = list_.Model();
    if (model == nullptr || index < 0 || index >= static_cast<int>(model->Layout().columns.size()))
      return nullptr;
    return &model->Layout().columns[static_cast<std::size_t>(index)];
  }

  // Where the text may stand: the cell less the style's text margins and the column's indent
  // on the side the text is aligned to.
  [[nodiscard]] QRect TextBox(const QStyleOptionViewItem& option, const TListColumn* column,
                              Qt::Alignment align) const {
    const QWidget* widget = option.widget;
    const QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, widget) + 1;
    QRect box = option.rect.adjusted(margin, 0, -margin, 0);
    if (column != nullptr && column->indent) {
      const int indent = list_.DialogUnitsToPixels(*column->indent);
      if ((align & Qt::AlignRight) != 0)
        box.adjust(0, 0, -indent, 0);
      else
        box.adjust(indent, 0, 0, 0);
    }
    return box;
  }

  const TBrowseList& list_;
  mutable TCellText cellText_;  // keeps what it learnt of the font between cells
};

}  // namespace

TBrowseView::TBrowseView(QWidget* parent) : QTreeView(parent) {
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);
  setAllColumnsShowFocus(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // A text wider than its column ends in "…", so that a cut value never passes for a whole one.
  setTextElideMode(Qt::ElideRight);
}

void TBrowseView::keyPressEvent(QKeyEvent* event) {
  const bool ctrl = (event->modifiers() & Qt::ControlModifier) != 0;
  // A move ends the word being typed.
  switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End: typed_.clear(); break;
    default: break;
  }
  switch (event->key()) {
    case Qt::Key_Up: emit Navigate(cmdPriorRecord); return;
    case Qt::Key_Down: emit Navigate(cmdNextRecord); return;
    case Qt::Key_PageUp: emit Navigate(ctrl ? cmdFirstPage : cmdPriorPage); return;
    case Qt::Key_PageDown: emit Navigate(ctrl ? cmdLastPage : cmdNextPage); return;
    case Qt::Key_Home: emit Navigate(cmdFirstPage); return;
    case Qt::Key_End: emit Navigate(cmdLastPage); return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Enter belongs to the window, whose default button acts on the highlighted row.
      event->ignore();
      return;
    default: break;
  }
  const QString text = event->text();
  const bool command =
      (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
  if (!command && !text.isEmpty() && text.at(0).isPrint()) {
    if (!typedAt_.isValid() || typedAt_.elapsed() >= QApplication::keyboardInputInterval())
      typed_.clear();
    // No key field is longer; a held key must not grow the word without end.
    if (typed_.size() < kLongestTypedWord) typed_ += text;
    typedAt_.start();
    emit LocateKey(typed_);
    return;
  }
  QTreeView::keyPressEvent(event);
}

void TBrowseView::wheelEvent(QWheelEvent* event) {
  // As in every list of the desktop, the wheel scrolls the view (three rows a notch, touch pads
  // in smaller steps) and leaves the highlight on its record.
  // A notch is 120 eighths of a degree; what is left of a small step waits for the next.
  wheelAngle_ += event->angleDelta().y();
  const int rows = wheelAngle_ / 40;
  if (rows != 0) {
    wheelAngle_ -= rows * 40;
    emit ScrollRows(-rows);
  }
  event->accept();
}

void TBrowseView::resizeEvent(QResizeEvent* event) {
  QTreeView::resizeEvent(event);
  UpdatePageRows();
}

void TBrowseView::UpdatePageRows() {
  int rowHeight = sizeHintForRow(0);
  if (rowHeight <= 0) rowHeight = fontMetrics().height() + 4;
  emit PageRowsChanged(std::max(1, viewport()->height() / rowHeight));
}

TBrowseList::TBrowseList(QWidget* parent) : QFrame(parent) {
  setFrameShape(QFrame::NoFrame);
  view_ = new TBrowseView(this);
  view_->setItemDelegate(new TColumnDelegate(*this, view_));
  bar_ = new QScrollBar(Qt::Vertical, this);
  bar_->setRange(kBarTop, kBarEnd);
  bar_->setPageStep(10);
  bar_->setSingleStep(1);
  bar_->setFocusPolicy(Qt::NoFocus);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(view_, 1);
  layout->addWidget(bar_);
  setFocusProxy(view_);

  connect(view_, &TBrowseView::Navigate, this,
          [this](std::uint16_t command) { TakeNavigation(command); });
  connect(view_, &TBrowseView::ScrollRows, this, [this](int rows) {
    if (model_ == nullptr || held_) return;
    const TMove scroll = [rows](TBrowseModelBase& model) { return model.ScrollRows(rows); };
    // Scrolling reads the rows past the edge of the page, if there are any.
    if (model_->MoveReads(rows > 0 ? cmdNextPage : cmdPriorPage) &&
        MoveElsewhere(scroll, [this](bool) { UpdateScrollBar(); }))
      return;
    if (scroll(*model_)) UpdateScrollBar();
  });
  connect(view_, &TBrowseView::LocateKey, this, [this](const QString& text) {
    if (model_ == nullptr || !locator_ || held_) return;
    const TMove locate = [text = text.toStdString()](TBrowseModelBase& model) {
      model.Locate(text);
      return true;
    };
    if (!MoveElsewhere(locate, {})) locate(*model_);
  });
  connect(view_, &TBrowseView::PageRowsChanged, this, [this](int rows) {
    if (model_ != nullptr) model_->SetPageRows(static_cast<std::size_t>(rows));
  });
  connect(view_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
    if (model_ != nullptr && index.isValid()) {
      model_->SetHighlight(index.row());
      emit RowActivated();
    }
  });
  connect(bar_, &QScrollBar::actionTriggered, this, [this](int action) {
    switch (action) {
      case QAbstractSlider::SliderSingleStepAdd: TakeNavigation(cmdNextRecord); break;
      case QAbstractSlider::SliderSingleStepSub: TakeNavigation(cmdPriorRecord); break;
      case QAbstractSlider::SliderPageStepAdd: TakeNavigation(cmdNextPage); break;
      case QAbstractSlider::SliderPageStepSub: TakeNavigation(cmdPriorPage); break;
      case QAbstractSlider::SliderToMinimum: TakeNavigation(cmdFirstPage); break;
      case QAbstractSlider::SliderToMaximum: TakeNavigation(cmdLastPage); break;
      default: break;
    }
    // The bar's own value stays what the list says, not where the action put it.
    QMetaObject::invokeMethod(
        this, [this] { UpdateScrollBar(); }, Qt::QueuedConnection);
  });
  connect(bar_, &QScrollBar::sliderReleased, this, [this] {
    const int value = bar_->sliderPosition();
    if (held_) {
      UpdateScrollBar();
      return;
    }
    if (model_ != nullptr && model_->Position()) {
      model_->JumpTo(value);
      UpdateScrollBar();
      return;
    }
    if (value <= (kBarTop + kBarMiddle) / 2)
      TakeNavigation(cmdFirstPage);
    else if (value >= (kBarMiddle + kBarEnd) / 2)
      TakeNavigation(cmdLastPage);
    UpdateScrollBar();
  });
}

int TBrowseList::DialogUnitsToPixels(int units) const {
  // A horizontal dialog unit is a quarter of the font's average character width.
  return (units * view_->fontMetrics().averageCharWidth() + 2) / 4;
}

int TBrowseList::PixelsToDialogUnits(int pixels) const {
  const int average = std::max(1, view_->fontMetrics().averageCharWidth());
  return (pixels * 4 + average / 2) / average;
}

void TBrowseList::SetModel(TBrowseModelBase* model) {
  if (model_ != nullptr) disconnect(model_, nullptr, this, nullptr);
  model_ = model;
  view_->setModel(model);
  if (model == nullptr) return;
  QHeaderView* header = view_->header();
  header->setStretchLastSection(false);
  header->setSectionsMovable(false);
  header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  const auto& columns = model->Layout().columns;
  shownPixels_.clear();
  for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
    const TListColumn& column = columns[static_cast<std::size_t>(i)];
    header->setSectionResizeMode(i,
                                 column.resizable ? QHeaderView::Interactive : QHeaderView::Fixed);
    const int shown = std::max(DialogUnitsToPixels(column.width), ReadableWidth(column));
    header->resizeSection(i, shown);
    shownPixels_.push_back(shown);
  }
  connect(model, &TBrowseModelBase::HighlightChanged, this, [this](int row) {
    ShowHighlight(row);
    emit HighlightChanged();
  });
  connect(model, &TBrowseModelBase::ReadFailed, this,
          [this](int file, int code, const QString& errorText) {
            // Told after the move that met it, once however many reads failed meanwhile.
            if (failureTold_) return;
            failureTold_ = true;
            const TStoreResult failure{static_cast<TStoreCode>(code), errorText.toStdString()};
            QMetaObject::invokeMethod(
                this,
                [this, file, failure] {
                  failureTold_ = false;
                  TProcedureWindow* window = nullptr;
                  for (QWidget* w = parentWidget(); w != nullptr && window == nullptr;
                       w = w->parentWidget())
                    window = qobject_cast<TProcedureWindow*>(w);
                  if (window != nullptr &&
                      window->ReportReadFailure(static_cast<TFileId>(file), failure) &&
                      model_ != nullptr) {
                    model_->Refill();
                    UpdateScrollBar();
                  }
                },
                Qt::QueuedConnection);
          });
  connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) {
            if (!syncing_ && current.isValid() && model_ != nullptr)
              model_->SetHighlight(current.row());
          });
  connect(model, &TBrowseModelBase::PositionChanged, this, [this] { UpdateScrollBar(); });
  connect(model, &QAbstractItemModel::modelReset, this, [this] {
    // A reset drops the selection model's state; the highlight is shown again.
    if (model_ != nullptr) ShowHighlight(model_->Highlight());
    // The first rows tell the real row height, which the page size follows; the page is
    // read again at most once for it.
    if (!rowHeightKnown_ && model_ != nullptr && model_->rowCount() > 0) {
      rowHeightKnown_ = true;
      QMetaObject::invokeMethod(view_, &TBrowseView::UpdatePageRows, Qt::QueuedConnection);
    }
  });
  ShowHighlight(model->Highlight());
}

void TBrowseList::ShowHighlight(int row) {
  syncing_ = true;
  if (row >= 0) {
    const QModelIndex index = model_->index(row, 0);
    view_->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view_->scrollTo(index);
  } else {
    view_->selectionModel()->clearSelection();
  }
  syncing_ = false;
  UpdateScrollBar();
}

void TBrowseList::UpdateScrollBar() {
  if (model_ == nullptr) return;
  barUpdated_ = true;
  bar_->setEnabled(!model_->AllRowsShown());
  // The user's drag is not fought: the thumb stays under the mouse until released.
  if (bar_->isSliderDown()) return;
  bar_->blockSignals(true);
  if (const std::optional<TListPosition> at = model_->Position()) {
    const int last = static_cast<int>(std::clamp<std::int64_t>(at->total - 1, 0, INT_MAX));
    bar_->setRange(0, last);
    bar_->setPageStep(std::max(1, static_cast<int>(model_->PageRows())));
    bar_->setValue(static_cast<int>(std::clamp<std::int64_t>(at->index, 0, last)));
  } else {
    const bool first = model_->AtFirstRow();
    const bool last = model_->AtLastRow();
    bar_->setRange(kBarTop, kBarEnd);
    bar_->setPageStep(10);
    bar_->setValue(first ? kBarTop : last ? kBarEnd : kBarMiddle);
  }
  bar_->blockSignals(false);
}

TListLayout TBrowseList::CurrentLayout() const {
  TListLayout layout = model_ != nullptr ? model_->Layout() : TListLayout{};
  const QHeaderView* header = view_->header();
  for (int i = 0; i < static_cast<int>(layout.columns.size()); ++i) {
    // A column the user left as it opened keeps its width as written, without rounding.
    const auto at = static_cast<std::size_t>(i);
    if (at < shownPixels_.size() && header->sectionSize(i) == shownPixels_[at]) continue;
    layout.columns[at].width = PixelsToDialogUnits(header->sectionSize(i));
  }
  return layout;
}

int TBrowseList::ReadableWidth(const TListColumn& column) const {
  // The header's text, and for the pictures of one fixed length (dates, revisions) their
  // widest value, are never cut: the desktop's font may be wider than the one the layout
  // was measured in. Text columns keep their widths; the user widens them.
  const QFontMetrics cells = view_->fontMetrics();
  const QFontMetrics heads = view_->header()->fontMetrics();
  const int headerMargin = view_->header()->style()->pixelMetric(QStyle::PM_HeaderMargin);
  int needed = heads.horizontalAdvance(QString::fromStdString(column.header)) + 4 * headerMargin;
  const char* sample = column.picture == "D2"              ? "12/31/2000"
                       : column.picture.rfind("N", 0) == 0 ? "999.999.999"
                                                           : nullptr;
  if (sample != nullptr) {
    const int margin = view_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1;
    const int indent = column.indent ? DialogUnitsToPixels(*column.indent) : 0;
    needed =
        std::max(needed, cells.horizontalAdvance(QLatin1String(sample)) + 2 * margin + indent + 2);
  }
  return needed;
}

bool TBrowseList::IsNavigation(std::uint16_t command) {
  return command >= cmdLastPage && command <= cmdPriorRecord;
}

bool TBrowseList::TakeNavigation(std::uint16_t command) {
  if (model_ == nullptr || !IsNavigation(command)) return false;
  Move(command);
  return true;
}

void TBrowseList::Move(std::uint16_t command, const std::function<void(bool)>& done) {
  if (model_ == nullptr || held_) {
    if (done) done(false);
    return;
  }
  const TMove move = [command](TBrowseModelBase& model) {
    switch (command) {
      case cmdFirstPage: return model.FirstPage();
      case cmdLastPage: return model.LastPage();
      case cmdNextPage: return model.NextPage();
      case cmdPriorPage: return model.PriorPage();
      case cmdNextRecord: return model.NextRecord();
      case cmdPriorRecord: return model.PriorRecord();
      default: return false;
    }
  };
  if (model_->MoveReads(command) && MoveElsewhere(move, done)) return;
  barUpdated_ = false;
  const bool moved = move(*model_);
  // A move that changed the highlight has set the bar already: once per move is enough.
  if (!barUpdated_) UpdateScrollBar();
  if (done) done(moved);
}

bool TBrowseList::MoveElsewhere(const TMove& move, const std::function<void(bool)>& done) {
  return mover_ && mover_(move, done);
}

void TBrowseList::focusInEvent(QFocusEvent* event) {
  view_->setFocus();
  QFrame::focusInEvent(event);
}

void TBrowseList::showEvent(QShowEvent* event) {
  QFrame::showEvent(event);
  // A screen reader says what the list is when the focus enters it: the window's title,
  // unless the window named the list itself.
  if (view_->accessibleName().isEmpty())
    for (const QWidget* w = parentWidget(); w != nullptr; w = w->parentWidget())
      if (!w->windowTitle().isEmpty()) {
        view_->setAccessibleName(w->windowTitle());
        break;
      }
}

}  // namespace zyn
