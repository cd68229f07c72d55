// The controller's client registry.
#include "editor/engine/Controller.h"

#include <algorithm>

namespace zyn {

TZynController::~TZynController() {
  // A client may remove itself while it is told, so the list is taken over first.
  const std::vector<IZynControllerClient*> toTell = std::move(clients);
  clients.clear();
  for (IZynControllerClient* client : toTell) client->ControllerDestroyed(*this);
}

void TZynController::AddClient(IZynControllerClient& client) {
  if (std::find(clients.begin(), clients.end(), &client) == clients.end())
    clients.push_back(&client);
}

void TZynController::RemoveClient(IZynControllerClient& client) {
  std::erase(clients, &client);
}

}  // namespace zyn
