// Where the Script Manager's windows appear: inside the frame, or on the desktop when
// there is no frame (a window tried out on its own).
#pragma once

class QWidget;

namespace zyn {

class TProcedureWindow;

// Shows windows that have been started. The frame is the host while it is open.
class TWindowHost {
public:
  virtual ~TWindowHost() = default;
  // Takes the window over (it becomes a child of the host) and shows it.
  virtual void Present(TProcedureWindow* window) = 0;

  // The host in charge now: the open frame, else one that shows top-level windows.
  [[nodiscard]] static TWindowHost& Current();
  // Makes host the current one until it is unset with nullptr.
  static void SetCurrent(TWindowHost* host);
};

}  // namespace zyn
