// The controller that editor controls are bound to: it owns the command processor all
// of them share and keeps the insert mode that follows the focus from editor to editor.
#pragma once

#include "editor/engine/CommandProcessor.h"

#include <vector>

class TOvcController;

// An editor bound to a controller registers itself so that it can forget the controller
// when the controller goes first.
class IOvcControllerClient {
public:
    virtual void ControllerDestroyed(TOvcController& controller) = 0;

protected:
    ~IOvcControllerClient() = default;
};

class TOvcController {
public:
    // A processor with the built-in tables; insert mode on.
    TOvcController() = default;
    // Tells every registered client, which must then no longer use it.
    ~TOvcController();
    TOvcController(const TOvcController&) = delete;
    TOvcController& operator=(const TOvcController&) = delete;

    TOvcCommandProcessor& EntryCommands() { return entryCommands; }
    const TOvcCommandProcessor& EntryCommands() const { return entryCommands; }

    // An editor that loses the focus stores its mode here; one that gains it takes it.
    bool InsertMode() const { return insertMode; }
    void SetInsertMode(bool value) { insertMode = value; }

    // Registering twice counts once; removing an unknown client does nothing.
    void AddClient(IOvcControllerClient& client);
    void RemoveClient(IOvcControllerClient& client);

private:
    TOvcCommandProcessor entryCommands;
    bool insertMode = true;
    std::vector<IOvcControllerClient*> clients;
};
