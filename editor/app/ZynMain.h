// The editor's main window: the frame of the document windows and the owner of what
// they share, first of all the key-command controller with its stored tables.
#pragma once

#include "editor/engine/Controller.h"
#include "editor/widget/QtKeys.h"

#include <QMainWindow>

class QMdiArea;

namespace zyn {

class TMainForm : public QMainWindow {
  Q_OBJECT

public:
  // Reads the stored key tables into MainController; a list that cannot be read is
  // reported in a message box and the built-in tables stay in force.
  explicit TMainForm(QWidget* parent = nullptr);

  TZynController& MainController() { return mainController_; }

private:
  void LoadKeyTables();

  // The processor of the controller reads the keyboard state to its very end (its clients
  // are told of that end), so the state is made first and destroyed last.
  TQtKeyboardState keyboardState_;
  TZynController mainController_;
  QMdiArea* mdiArea_ = nullptr;
};

}  // namespace zyn
