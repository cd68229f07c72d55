// The controller that editor controls are bound to: it owns the command processor all
// of them share and keeps the insert mode that follows the focus from editor to editor.
#pragma once

#include "editor/engine/CommandProcessor.h"

#include <vector>

namespace zyn {

class TZynController;

// An editor bound to a controller registers itself so that it can forget the controller
// when the controller goes first.
class IZynControllerClient {
public:
  virtual void ControllerDestroyed(TZynController& controller) = 0;

protected:
  ~IZynControllerClient() = default;
};

class TZynController {
public:
  // A processor with the built-in tables; insert mode on.
  TZynController() = default;
  // Tells every registered client, which must then no longer use it.
  ~TZynController();
  TZynController(const TZynController&) = delete;
  TZynController& operator=(const TZynController&) = delete;

  TZynCommandProcessor& EntryCommands() { return entryCommands; }
  const TZynCommandProcessor& EntryCommands() const { return entryCommands; }

  // An editor that loses the focus stores its mode here; one that gains it takes it.
  bool InsertMode() const { return insertMode; }
  void SetInsertMode(bool value) { insertMode = value; }

  // Registering twice counts once; removing an unknown client does nothing.
  void AddClient(IZynControllerClient& client);
  void RemoveClient(IZynControllerClient& client);

private:
  TZynCommandProcessor entryCommands;
  bool insertMode = true;
  std::vector<IZynControllerClient*> clients;
};

}  // namespace zyn
