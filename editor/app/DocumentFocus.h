// Keeps the keyboard on the document: the main window lets only the document's editors hold
// the focus, and the menu bar while the user walks it with the keyboard.
#pragma once

#include <QObject>

#include <functional>

class QMenu;
class QWidget;

namespace zyn {

// After a menu closes, after a dialog, and whenever the focus lands anywhere else in the
// window (a speed button, the frame, a document window's border, nowhere), the focus goes
// back to the editor that should have it, once no menu and no modal dialog is open. A window
// that is not active only has its focus widget set: the focus never takes the activation
// from another window, such as the Find dialog.
class TDocumentFocus : public QObject {
  Q_OBJECT

public:
  // editor gives the editor that should have the keyboard, or null without a document.
  TDocumentFocus(QWidget& window, std::function<QWidget*()> editor);
  ~TDocumentFocus() override;
  TDocumentFocus(const TDocumentFocus&) = delete;
  TDocumentFocus& operator=(const TDocumentFocus&) = delete;

  // The menu's closing brings the focus back.
  void Watch(QMenu& menu);
  // Brings the focus back as soon as the events queued now have run.
  void ReturnSoon();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void Return();

  QWidget& window_;
  std::function<QWidget*()> editor_;
};

}  // namespace zyn
