// The shared body of the type lists.
#include "scripts/windows/TypeListWindow.h"

#include "scripts/kit/BrowseList.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zyn {

// Builds the window in two stages. The constructor lays out the widgets without any records;
// OpenFiles then opens the types, puts a view on the session and a model on the view, and gives
// the model to the list. CloseViews takes these apart in the opposite order, since each stands on
// the one before. Outside that span model_ is null, which the methods that answer questions about
// the highlight allow for.
const std::vector<TTypesModel::TFieldGetter>& TypeListFields() {
  static const std::vector<TTypesModel::TFieldGetter> fields = {
      [](const TTypesRecord& r) {
        return TFieldValue{r.Script_Type, 0};
      },
      [](const TTypesRecord& r) {
        return TFieldValue{r.Extension, 0};
      },
  };
  return fields;
}

TTypeListWindow::TTypeListWindow(const QString& procedure, const char* layout,
                                 const QString& tabText, QWidget* parent)
    : TProcedureWindow(procedure, rzResizable, parent) {
  // The designed layouts are ours and always parse.
  layout_ = ParseListLayout(layout).value_or(TListLayout{});
  SetHelpTopic(QStringLiteral("~The_Browse_Boxes"));
  setWindowIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));

  tabs_ = new QTabWidget(this);
  auto* page = new QWidget(tabs_);
  auto* pageLayout = new QVBoxLayout(page);
  list_ = new TBrowseList(page);
  SetStatusText(list_->View(), tr("Browsing Records"));
  SetFirstControl(list_->View());
  lastTabControl_ = list_->View();
  pageLayout->addWidget(list_, 1);
  tabButtons_ = new QHBoxLayout();
  tabButtons_->addStretch(1);
  pageLayout->addLayout(tabButtons_);
  tabs_->addTab(page, tabText);

  close_ = new QPushButton(tr("Close"), this);
  auto* help = new QPushButton(tr("Help"), this);
  connect(close_, &QPushButton::clicked, this, [this] { EndWith(RequestCancelled); });
  SetCancelButton(close_);
  connect(help, &QPushButton::clicked, this, [this] { ShowHelp(); });
  auto* bottom = new QHBoxLayout();
  bottom->addStretch(1);
  bottom->addWidget(close_);
  bottom->addWidget(help);

  auto* outer = new QVBoxLayout(this);
  outer->addWidget(tabs_, 1);
  outer->addLayout(bottom);

  // What UnderstandsCommand answers depends on the highlight, so its changes are passed on.
  connect(list_, &TBrowseList::HighlightChanged, this, &TProcedureWindow::CommandsChanged);
  // The width is 180 dialog units in pixels plus 40. The layouts must exist by now, because
  // sizeHint sets the lower bound.
  resize(QSize(list_->DialogUnitsToPixels(80 + 60 + 40) + 40, 300).expandedTo(sizeHint()));
}

TTypeListWindow::~TTypeListWindow() {
  // A window torn down without its end step still lets go of the view before the files.
  CloseViews();
}

// When the open fails, view and model stay null and the list stays without a model.
bool TTypeListWindow::OpenFiles() {
  if (!OpenFile(fiTypes)) return false;
  view_ = std::make_unique<TTypeView>(Session());
  model_ = new TTypesModel(*view_, layout_, TypeListFields(), this);
  list_->SetModel(model_);
  FirstFill();
  return true;
}

// May run twice, from the end step and again from the destructor; the second run finds null
// pointers and changes nothing.
void TTypeListWindow::CloseViews() {
  list_->SetModel(nullptr);
  delete model_;
  model_ = nullptr;
  view_.reset();
}

void TTypeListWindow::AddTabButton(QPushButton* button) {
  tabButtons_->addWidget(button);
  // Close and Help were made first; the focus order follows the window's rows instead.
  QWidget::setTabOrder(lastTabControl_, button);
  lastTabControl_ = button;
}

void TTypeListWindow::FirstFill() {
  model_->FirstPage();
}

std::optional<TTypesRecord> TTypeListWindow::Highlighted() const {
  return model_ != nullptr ? model_->Current() : std::nullopt;
}

// False leaves a command that is no navigation to an overriding class. After a move the list takes
// the focus, so that the keyboard goes on from there.
bool TTypeListWindow::TakeCommand(std::uint16_t command) {
  if (!TBrowseList::IsNavigation(command)) return false;
  list_->TakeNavigation(command);
  list_->setFocus();
  return true;
}

// An empty list has no highlighted row, so no move is offered for it.
bool TTypeListWindow::UnderstandsCommand(std::uint16_t command) const {
  return TBrowseList::IsNavigation(command) && model_ != nullptr && model_->Highlight() >= 0;
}

}  // namespace zyn
