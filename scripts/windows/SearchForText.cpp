// Procedure SearchForText.
#include "scripts/windows/SearchForText.h"

#include "scripts/kit/BrowseList.h"
#include "scripts/kit/TabOrder.h"
#include "scripts/runtime/ListLayout.h"
#include "scripts/store/TextLineFile.h"
#include "scripts/windows/ExportScript.h"
#include "scripts/windows/GetText.h"
#include "scripts/windows/ScriptList.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zyn {

// Shows the script list narrowed to the scripts that hold a phrase, laid out around the list and
// buttons the base window made. The state is searching_ together with the shared
// Globals().SearchText. The search and reset handlers change both and only then call RefillFirst,
// because the refill goes through PrepareRefill, which turns them into a filter or none. Signals
// of Scripts() then drive the two labels while the list is read and once it is filled.
TSearchForText::TSearchForText(QWidget* parent)
    : TScriptListWindow(QStringLiteral("SearchForText"), kSearchForTextLayout, parent) {
  setWindowTitle(tr("Script Text Search"));
  SetHelpTopic(QStringLiteral("SearchForText"));
  BindSearchText(bindings_, Globals());

  tabs_ = new QTabWidget(this);
  auto* page = new QWidget(tabs_);
  auto* pageLayout = new QVBoxLayout(page);
  // Always there, empty while no phrase is in use, so that the list's height never changes.
  phrase_ = new QLabel(page);
  // Otherwise QLabel could take a phrase such as "<b>" for markup and not show it as typed.
  phrase_->setTextFormat(Qt::PlainText);
  phrase_->setFixedHeight(phrase_->fontMetrics().height());
  pageLayout->addWidget(phrase_);
  pageLayout->addWidget(List(), 1);
  busy_ = new QLabel(tr("Searching..."), page);
  busy_->hide();
  auto* tabButtons = new QHBoxLayout();
  tabButtons->addWidget(busy_);
  tabButtons->addStretch(1);
  tabButtons->addWidget(PrintButton());
  pageLayout->addLayout(tabButtons);
  tabs_->addTab(page, tr("Scripts Sorted by Name"));

  auto* rowButtons = new QHBoxLayout();
  rowButtons->addStretch(1);
  rowButtons->addWidget(InsertButton());
  rowButtons->addWidget(ChangeButton());
  rowButtons->addWidget(DeleteButton());

  export_ = new QPushButton(tr("E&xport"), this);
  reset_ = new QPushButton(tr("Re&set Search"), this);
  enter_ = new QPushButton(tr("Enter Search &Text"), this);
  auto* bottom = new QHBoxLayout();
  bottom->addWidget(enter_);
  bottom->addWidget(reset_);
  bottom->addWidget(export_);
  bottom->addStretch(1);
  bottom->addWidget(CloseButton());
  bottom->addWidget(HelpButton());

  auto* outer = new QVBoxLayout(this);
  outer->addWidget(tabs_, 1);
  outer->addLayout(rowButtons);
  outer->addLayout(bottom);

  SetTabOrder({List()->View(), PrintButton(), tabs_->tabBar(), InsertButton(), ChangeButton(),
               DeleteButton(), enter_, reset_, export_, CloseButton(), HelpButton()});

  connect(enter_, &QPushButton::clicked, this, &TSearchForText::EnterSearchText);
  connect(reset_, &QPushButton::clicked, this, &TSearchForText::ResetSearch);
  connect(export_, &QPushButton::clicked, this, &TSearchForText::ExportScript);
  connect(&Scripts(), &TScriptList::RefillingChanged, this,
          [this](bool refilling) { busy_->setVisible(refilling && Scripts().HasFilter()); });
  connect(&Scripts(), &TScriptList::Refilled, this, &TSearchForText::ShowPhrase);
  resize(sizeHint());
}

// bindings_ was handed to the list by address and is destroyed right after this body, so the views
// are closed while it still exists.
TSearchForText::~TSearchForText() {
  CloseViews();
}

bool TSearchForText::PrepareRefill() {
  // An empty phrase is found in every source: the list is read as unfiltered, which lists
  // the same scripts without reading every source.
  const bool narrow = searching_ && !ClipText(Globals().SearchText).empty();
  const TStoreResult set =
      Scripts().SetFilter(narrow ? kSearchTextFilter : std::string(), &bindings_);
  // A refused filter is reported and replaced by none, so returning true still refills, with every
  // script. searching_ stays set, and the next refill tries the phrase again.
  if (!set) {
    (void)Report(msgViewOpenError, MessageArgsFor(fiScripts, set));
    (void)Scripts().SetFilter(std::string(), &bindings_);
  }
  return true;
}

// Asks HasFilter rather than searching_, so no phrase is claimed after a blank search or a refused
// filter.
void TSearchForText::ShowPhrase() {
  if (!Scripts().HasFilter()) {
    phrase_->clear();
    return;
  }
  const QString phrase = QString::fromStdString(std::string(ClipText(Globals().SearchText)));
  const bool none = Scripts().Model() == nullptr || Scripts().Model()->Rows().empty();
  phrase_->setText(none ? tr("No script's source holds “%1”.").arg(phrase)
                        : tr("Scripts whose source holds “%1” (in any letter case):").arg(phrase));
}

void TSearchForText::EnterSearchText() {
  // Non-null only while the phrase window is open; a second call would clear the phrase being
  // entered.
  if (getText_ != nullptr) return;
  Globals().SearchText.clear();
  getText_ = new TGetText(this);
  getText_->setAttribute(Qt::WA_DeleteOnClose);
  getText_->setWindowModality(Qt::WindowModal);
  connect(getText_, &QDialog::finished, this, [this] {
    // Runs however the window was closed. The pointer is dropped first because the window deletes
    // itself. If the phrase is still empty, searching_ becomes true but the refill is unfiltered.
    getText_ = nullptr;
    searching_ = true;
    RefillFirst();
    // The frame may not be active again by itself once the modal window is gone.
    activateWindow();
    List()->setFocus();
  });
  getText_->open();
}

void TSearchForText::ResetSearch() {
  Globals().SearchText.clear();
  searching_ = false;
  RefillFirst();
  List()->setFocus();
}

void TSearchForText::ExportScript() {
  ExportHighlighted(*this, Scripts());
}

}  // namespace zyn
