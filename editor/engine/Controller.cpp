// The controller's client registry.
#include "editor/engine/Controller.h"

#include <algorithm>

TOvcController::~TOvcController() {
    // A client may remove itself while it is told, so the list is taken over first.
    const std::vector<IOvcControllerClient*> toTell = std::move(clients);
    clients.clear();
    for (IOvcControllerClient* client : toTell) client->ControllerDestroyed(*this);
}

void TOvcController::AddClient(IOvcControllerClient& client) {
    if (std::find(clients.begin(), clients.end(), &client) == clients.end()) clients.push_back(&client);
}

void TOvcController::RemoveClient(IOvcControllerClient& client) { std::erase(clients, &client); }
