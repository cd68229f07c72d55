// The program's Find, Replace and Find next: the two modeless dialogs of the main window,
// wired to TSearchCommands on the current editor.
#pragma once

#include "editor/app/dialogs/FindDialogs.h"
#include "editor/app/dialogs/SearchCommands.h"

#include <QObject>
#include <QPoint>

#include <functional>

class QWidget;

namespace zyn {

class TZynCustomEditor;

class TSearchDialogs : public QObject {
  Q_OBJECT

public:
  // Where the dialogs open, from the top left corner of the owner window: over the window
  // wherever it stands (then moved in where the dialog would stick out of the window or the
  // screen), so that a window away from the screen's corner does not call them beside it.
  static constexpr QPoint DialogPosition{150, 150};

  // currentEditor gives the editor the requests act on, or null without a document; the
  // dialogs and the "not found" message belong to the owner window.
  TSearchDialogs(QWidget* owner, std::function<TZynCustomEditor*()> currentEditor);

  void ShowFind();
  void ShowReplace();
  // F3; does nothing without an editor or a search text.
  void FindNext();
  void FindPrevious();
  [[nodiscard]] bool CanFindNext() const { return commands_.CanFindNext(); }

  [[nodiscard]] TSearchCommands& Commands() { return commands_; }
  [[nodiscard]] TFindDialog& FindDialog() { return *find_; }
  [[nodiscard]] TReplaceDialog& ReplaceDialog() { return *replace_; }

  // Shows the "not found" message; an information box with OK unless replaced.
  std::function<void(const QString& message)> ShowMessage;
  // After every request and whenever Find next becomes possible or not: the Search menu's
  // enabling rules are due.
  std::function<void()> OnSearchStateChanged;

private:
  void FindRequest(bool fromFindDialog);
  void ReplaceRequest(TReplaceKind kind);
  void StateChanged();
  void ClearPatternError();

  QWidget* owner_;
  std::function<TZynCustomEditor*()> currentEditor_;
  TSearchCommands commands_;
  TFindDialog* find_;
  TReplaceDialog* replace_;
};

}  // namespace zyn
