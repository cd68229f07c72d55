// The encoding panel's menu: one item for each encoding a user may choose, in both submenus.
#include "editor/app/EncodingMenu.h"

#include "editor/app/ZynChild.h"
#include "editor/app/ZynMain.h"
#include "editor/widget/QtTextFileEditor.h"

#include <QActionGroup>

namespace zyn {

namespace {

struct TChoice {
  const char* caption;
  TTextEncoding encoding;
};

// UTF-16 is written little-endian, as most programs that write it do; read, its mark tells.
constexpr TChoice Choices[] = {{"UTF-8", teUtf8},
                               {"Windows-1252", teWindows1252},
                               {"ISO-8859-1", teLatin1},
                               {"UTF-16", teUtf16Le}};

}  // namespace

TEncodingMenu::TEncodingMenu(TMainForm& form, QWidget* parent)
    : QMenu(parent),
      form_(form),
      reopen_(addMenu(tr("&Reopen with Encoding"))),
      save_(addMenu(tr("&Save with Encoding"))) {
  auto* group = new QActionGroup(this);
  for (const TChoice& choice : Choices) {
    const TTextEncoding encoding = choice.encoding;
    QAction* reopen = reopen_->addAction(QString::fromLatin1(choice.caption));
    reopen->setCheckable(true);
    reopen->setData(static_cast<int>(encoding));
    group->addAction(reopen);
    connect(reopen, &QAction::triggered, this, [this, encoding] {
      if (TChildWindow* document = form_.ActiveDocument()) document->ReopenWithEncoding(encoding);
    });
    QAction* save = save_->addAction(QString::fromLatin1(choice.caption));
    connect(save, &QAction::triggered, this, [this, encoding] {
      if (TChildWindow* document = form_.ActiveDocument()) document->SaveWithEncoding(encoding);
    });
  }
}

void TEncodingMenu::UpdateItems() {
  const TChildWindow* document = form_.ActiveDocument();
  // Only a file can be read again; an untitled text is saved under a name first.
  const bool hasFile = document && document->Editor1().FileEditor().IsOpen();
  const TTextEncoding current = document ? document->Editor1().FileEditor().TextEncoding() : teUtf8;
  for (QAction* item : reopen_->actions()) {
    const auto encoding = static_cast<TTextEncoding>(item->data().toInt());
    item->setEnabled(hasFile);
    // Both byte orders of UTF-16 are the one item.
    item->setChecked(document &&
                     (encoding == current || (encoding == teUtf16Le && current == teUtf16Be)));
  }
  for (QAction* item : save_->actions()) item->setEnabled(document != nullptr);
}

void TEncodingMenu::Popup(const QPoint& globalPos) {
  UpdateItems();
  popup(globalPos);
}

}  // namespace zyn
