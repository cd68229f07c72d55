// The Script Manager's frame: menus, toolbar, status bar with its clock, and the area in
// which every other window of the program opens.
#pragma once

#include "scripts/kit/WindowHost.h"
#include "scripts/windows/Procedures.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <map>

class QAction;
class QLabel;
class QLineEdit;
class QMdiArea;
class QMdiSubWindow;
class QTimer;

namespace zyn {

class TProcedureWindow;
class TSplashScreen;

// The frame window of procedure Main. While it is open it is the host of every started
// window, which opens as one of its child windows. Toolbar commands are never carried out
// by the frame: they go to the window that has the command focus in the active child.
class TMain : public QMainWindow, public TWindowHost {
  Q_OBJECT
public:
  explicit TMain(QWidget* parent = nullptr);
  ~TMain() override;
  TMain(const TMain&) = delete;
  TMain& operator=(const TMain&) = delete;
  TMain(TMain&&) = delete;
  TMain& operator=(TMain&&) = delete;

  // The start step: takes over the request, restores the position, shows the clock and
  // starts the splash window.
  void Start();

  void Present(TProcedureWindow* window) override;

  // Starts a procedure by name (its window opens as a child); a procedure whose window is
  // not part of this program yet answers with a message.
  void StartProcedure(const QString& procedure);
  // Starts a command line (another program) and refreshes the frame; failure is silent.
  void StartCommandLine(const char* commandLine);
  // Hands a toolbar command to the active child. True when some window carried it out.
  bool ForwardCommand(std::uint16_t command);

  [[nodiscard]] QMdiArea* MdiArea() const { return mdi_; }
  [[nodiscard]] QAction* MenuAction(const QString& text) const;
  [[nodiscard]] QAction* ToolbarAction(std::uint16_t command) const;
  [[nodiscard]] QString StatusZoneText(int zone) const;
  [[nodiscard]] TProcedureWindow* ActiveProcedure() const;
  [[nodiscard]] TSplashScreen* Splash() const;

  // Shows date and time now in zones 3 and 4.
  void UpdateClock();

signals:
  // The frame has closed with all its child windows: the program ends.
  void Closed();

protected:
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void CreateMenus();
  void CreateToolBar();
  void CreateStatusBar();
  void CreateProcedures();
  void UpdateCommands();
  void BringCalleeForward(QMdiSubWindow* sub);
  void OffsetFromOpenCopies(QMdiSubWindow* sub, const QString& procedure);
  void AcceptEvent();
  void ArrangeIcons();
  void EditAction(const char* slot);
  void ShowFocusStatus(QWidget* now);
  [[nodiscard]] QString ProcedureWindowStatusText() const;
  QAction* AddItem(class QMenu* menu, const char* text, const char* status,
                   std::function<void()> action);

  QMdiArea* mdi_ = nullptr;
  QTimer* clock_ = nullptr;
  QLabel* zones_[4] = {nullptr, nullptr, nullptr, nullptr};
  std::map<std::uint16_t, QAction*> toolbar_;
  QHash<QString, QAction*> menuItems_;
  std::map<QString, TProcedureFactory> procedures_;
  QHash<QString, QString> procedureTitles_;
  QPointer<TSplashScreen> splash_;
  // The control the Edit items act on: the last one of the frame's windows that had the
  // keyboard, other than the menus.
  QPointer<QWidget> editTarget_;
  struct TSavedSelection {
    QPointer<QLineEdit> field;
    int start = -1;
    int length = 0;
    QString text;
  } savedSelection_;
  bool started_ = false;
};

}  // namespace zyn
