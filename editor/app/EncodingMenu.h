// The menu of the status bar's encoding panel: the active document's file read again in
// another encoding, or the document saved in one.
#pragma once

#include "editor/engine/TextEncoding.h"

#include <QMenu>

namespace zyn {

class TMainForm;

class TEncodingMenu : public QMenu {
  Q_OBJECT

public:
  TEncodingMenu(TMainForm& form, QWidget* parent);

  // The items as the active document allows them (all disabled without one), shown at pos.
  void Popup(const QPoint& globalPos);
  void UpdateItems();

  [[nodiscard]] QMenu* ReopenMenu() const { return reopen_; }
  [[nodiscard]] QMenu* SaveMenu() const { return save_; }

private:
  TMainForm& form_;
  QMenu* reopen_;
  QMenu* save_;
};

}  // namespace zyn
