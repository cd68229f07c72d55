// The Highlighting submenu, filled with the language definitions there are and checked
// for the active document each time it opens.
#include "editor/app/HighlightingMenu.h"

#include "editor/app/ZynChild.h"
#include "editor/engine/SyntaxHighlighter.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QMenu>

namespace zyn {

// Settles which language a document is coloured in and builds the menu that changes it. A document
// follows its file name until Choose is called; from then on the choice stands whatever the name
// becomes, and an empty choice means no colouring, not a return to the default. Each menu item
// carries its language as data, hands it to the active document when triggered, and is compared
// with that document's language when the menu opens.
std::string TDocumentHighlighting::LanguageFor(const std::string& fileName) const {
  return chosen_ ? choice_ : TZynSyntaxHighlighter::LanguageForFile(fileName);
}

void TDocumentHighlighting::Choose(const std::string& language) {
  chosen_ = true;
  choice_ = language;
}

namespace {

// "python.lang" shows as "python".
QString LanguageCaption(const std::string& language) {
  const std::size_t dot = language.rfind(".lang");
  return QString::fromStdString(dot == std::string::npos ? language : language.substr(0, dot));
}

}  // namespace

QMenu* AddHighlightingMenu(QMenu& options, QObject& owner,
                           const std::function<TChildWindow*()>& active) {
  QMenu* menu = options.addMenu(QCoreApplication::translate("zyn::TMainForm", "&Highlighting"));
  menu->menuAction()->setStatusTip(
      QCoreApplication::translate("zyn::TMainForm", "Colour the text by its language"));
  auto* group = new QActionGroup(menu);
  const auto add = [&](const QString& caption, const std::string& language) {
    QAction* item = menu->addAction(caption);
    item->setCheckable(true);
    item->setData(QString::fromStdString(language));
    group->addAction(item);
    // Both captures are copies, as the references they come from need not outlive this call.
    QObject::connect(item, &QAction::triggered, &owner, [active, language] {
      if (TChildWindow* d = active()) d->SetHighlighting(language);
    });
  };
  add(QCoreApplication::translate("zyn::TMainForm", "&None"), {});
  menu->addSeparator();
  for (const std::string& language : TZynSyntaxHighlighter::Languages())
    add(LanguageCaption(language), language);
  QObject::connect(menu, &QMenu::aboutToShow, &owner, [menu, active] {
    const TChildWindow* d = active();
    const QString current = d ? QString::fromStdString(d->Highlighting()) : QString();
    for (QAction* item : menu->actions()) {
      if (!item->isCheckable()) continue;
      item->setEnabled(d != nullptr);
      // Without a document current is empty, which equals the data of None; testing d keeps None
      // unchecked then.
      item->setChecked(d && item->data().toString() == current);
    }
  });
  return menu;
}

}  // namespace zyn
