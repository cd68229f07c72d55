// The base of every Script Manager window: the start and end steps all procedures share.
#pragma once

#include "scripts/kit/WindowPosition.h"
#include "scripts/kit/WindowRuntime.h"
#include "scripts/runtime/Globals.h"
#include "scripts/runtime/MessageTable.h"
#include "scripts/store/StoreSession.h"

#include <QAbstractButton>
#include <QPointer>
#include <QString>
#include <QTabWidget>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace zyn {

// One procedure's window. Start() takes over the pending request and clears the call
// protocol, opens the window's record files and primes it; the host then shows it and the
// position stored under the procedure's name is restored. Closing stores the position,
// closes the files and leaves the response in the call protocol. A window that calls
// another (a form, a selection) waits disabled until the callee ends, then continues with
// the callee's response; toolbar commands reach the innermost callee.
class TProcedureWindow : public QWidget {
  Q_OBJECT
public:
  TProcedureWindow(QString procedure, TResizing resizing, QWidget* parent = nullptr);
  ~TProcedureWindow() override;
  TProcedureWindow(const TProcedureWindow&) = delete;
  TProcedureWindow& operator=(const TProcedureWindow&) = delete;
  TProcedureWindow(TProcedureWindow&&) = delete;
  TProcedureWindow& operator=(TProcedureWindow&&) = delete;

  [[nodiscard]] const QString& Procedure() const { return procedure_; }
  [[nodiscard]] TRequest Request() const { return request_; }
  [[nodiscard]] TResponse Response() const { return response_; }
  [[nodiscard]] bool HasEnded() const { return ended_; }
  [[nodiscard]] TResizing Resizing() const { return resizing_; }
  // The size the window is laid out with: the size it was given, at least what its
  // layout needs.
  [[nodiscard]] QSize DesignedSize() const;

  // The start step. False when the window has already ended (a deletion carried out
  // without showing a form, a file that could not be opened); it must then not be shown.
  bool Start();
  // Applies the stored position, or with none places the window over its caller; either way
  // the window ends wholly inside its area. The host calls it once the window is in place.
  void RestorePosition();
  // Moves the window (and shrinks a resizable one) to lie wholly inside its area.
  void KeepInsideArea();
  // Gives the focus to the window's first control (its list, its first entry), so that
  // keys typed at once reach it; the window itself when it names none.
  void FocusFirstControl();

  // A toolbar command from the frame. True when the window carried it out.
  virtual bool TakeCommand(std::uint16_t command);
  // Whether the toolbar button of a command is enabled while this window is active.
  [[nodiscard]] virtual bool UnderstandsCommand(std::uint16_t command) const;
  // The window that receives toolbar commands: the innermost callee, or this window.
  [[nodiscard]] TProcedureWindow* CommandTarget();
  [[nodiscard]] TProcedureWindow* Callee() const { return callee_.data(); }

  [[nodiscard]] const QString& HelpTopic() const { return helpTopic_; }
  // Shows this window's topic of the help file.
  virtual void ShowHelp();

  // Ends the window with a response: stores it, then closes the window. Input that was
  // not saved goes without a question: the caller decided (OK saved it, or the user agreed).
  void EndWith(TResponse response);

  // Whether the window holds input that closing would throw away (a form's changed fields).
  [[nodiscard]] virtual bool HasUnsavedChanges() const { return false; }
  // Asks before changed input is thrown away. True when the window may close without saving:
  // nothing changed, the user agreed now, or agreed before for several windows at once.
  bool MayDiscardChanges();
  // The user agreed, in one question for several windows, to throw this one's changes away.
  void AgreeToDiscard() { discardAgreed_ = true; }
  // Cancel of a form: ends with response 2 once the user agreed to lose changed fields.
  void CancelAfterAsking();

  // Called with callee already made: sets the pending request, starts and shows the
  // callee, and calls then with its response when it ends (at once when it ended in its
  // start step). This window is disabled meanwhile.
  void Call(TProcedureWindow* callee, TRequest request, std::function<void(TResponse)> then);

  // The status-bar text of a control, shown while it has the focus.
  static void SetStatusText(QWidget* control, const QString& text);
  [[nodiscard]] static QString StatusTextOf(const QWidget* control);

  // A message of the table over this window; a fatal one ends the program. A damaged file
  // (msgRebuildDamaged) answered Yes has its keys rebuilt.
  TMessageButton Report(TMessageId id, const TMessageArgs& args = {});
  // A list could not read its rows: a damaged file is told with the key rebuild offered.
  // True when the keys were rebuilt, so that the list reads again; other failures are left
  // to the list, which keeps the rows it shows.
  bool ReportReadFailure(TFileId file, const TStoreResult& result);
  // Any other message over this window.
  TMessageButton Show(const TMessage& message);
  // The window's store session, made on first use; files are opened through OpenFile.
  [[nodiscard]] TStoreSession& Session();

signals:
  // Emitted once when the window has ended, with its response.
  void Ended(zyn::TResponse response);
  // The set of toolbar commands the window understands may have changed.
  void CommandsChanged();

protected:
  // Builds the keys of a damaged file again; one that cannot be rebuilt ends the program.
  bool RebuildDamagedKeys(TFileId file);
  void SetHelpTopic(const QString& topic) { helpTopic_ = topic; }
  // The response the window ends with when it ends in its start step.
  void ForceResponse(TResponse response) { response_ = response; }
  // Enter acts on this button unless a push button has the focus.
  void SetDefaultButton(QAbstractButton* button) { defaultButton_ = button; }
  // Escape acts on this button (a form's Cancel, a selection's Close).
  void SetCancelButton(QAbstractButton* button) { cancelButton_ = button; }
  // A plain key that acts on a button while the button is enabled: Insert and Delete of a
  // list window, as in every list of the desktop.
  void SetKeyButton(int key, QAbstractButton* button) { keyButtons_.push_back({key, button}); }
  // Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PageDown and Ctrl+PageUp switch these tabs from anywhere in
  // the window, before the frame's shortcuts for the same keys.
  void SetPageTabs(QTabWidget* tabs) { pageTabs_ = tabs; }
  // The control that has the focus when the window opens.
  void SetFirstControl(QWidget* control) { firstControl_ = control; }
  // A window that keeps no position in the settings file (the About window) opens where its
  // host puts it, every time.
  void SetPositionKept(bool kept) { positionKept_ = kept; }
  // Opens a record file for this window (closed again when the window ends). False after
  // a fatal message, when the window cannot go on.
  bool OpenFile(TFileId file);

  // The steps of the procedure. OpenFiles false means the window cannot work and ends
  // (the message has been shown). Prime false means it ended during its start.
  virtual bool OpenFiles() { return true; }
  virtual bool Prime() { return true; }
  // Lets go of everything that reads the files (views, models) before they close.
  virtual void CloseViews() {}
  // Closes every file this window opened; called at the end step, after CloseViews.
  void CloseFiles();

  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  [[nodiscard]] QWidget* GeometryWidget();
  void StorePosition();

  QString procedure_;
  TResizing resizing_;
  TRequest request_ = NoRequest;
  TResponse response_ = RequestCancelled;
  bool started_ = false;
  bool ended_ = false;
  bool designedSizeFixed_ = false;
  bool discardAgreed_ = false;
  bool endRequested_ = false;
  bool positionKept_ = true;
  QString helpTopic_;
  QPointer<QAbstractButton> defaultButton_;
  QPointer<QAbstractButton> cancelButton_;
  struct TKeyButton {
    int key;
    QPointer<QAbstractButton> button;
  };
  std::vector<TKeyButton> keyButtons_;
  QPointer<QTabWidget> pageTabs_;
  QPointer<QWidget> firstControl_;
  QPointer<TProcedureWindow> callee_;
  QPointer<TProcedureWindow> caller_;
  TWindowOpenListener openListener_{this};
  std::unique_ptr<TStoreSession> session_;
  std::vector<TFileId> openFiles_;
};

}  // namespace zyn
