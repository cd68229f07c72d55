// The current window host, and the host used when no frame is open.
#include "scripts/kit/WindowHost.h"

#include "scripts/kit/ProcedureWindow.h"

namespace zyn {

namespace {

// Without a frame a window shows as a top-level window of its own.
class TDesktopHost final : public TWindowHost {
public:
  void Present(TProcedureWindow* window) override {
    window->setParent(nullptr, Qt::Window);
    window->adjustSize();
    window->show();
    window->RestorePosition();
    window->activateWindow();
    window->FocusFirstControl();
  }
};

TWindowHost* currentHost = nullptr;

}  // namespace

TWindowHost& TWindowHost::Current() {
  static TDesktopHost desktop;
  return currentHost != nullptr ? *currentHost : desktop;
}

void TWindowHost::SetCurrent(TWindowHost* host) {
  currentHost = host;
}

}  // namespace zyn
