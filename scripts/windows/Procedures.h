// The procedures whose windows the frame can start, by procedure name.
#pragma once

#include "scripts/runtime/Globals.h"
#include "scripts/runtime/MessageTable.h"

#include <QString>

#include <functional>
#include <map>

namespace zyn {

class TProcedureWindow;

using TProcedureFactory = std::function<TProcedureWindow*()>;

// Every procedure started from the frame's menus that this program has a window for.
[[nodiscard]] std::map<QString, TProcedureFactory> ProcedureFactories();

// What the program says of a procedure it has no window for yet; title is its menu text.
[[nodiscard]] TMessage NotAvailableMessage(const QString& title);

// Calls procedure `name` from caller with request, then calls then with its response; a
// procedure this program has no window for yet shows the "Not Available" message (named by
// title) instead and answers "cancelled".
void CallProcedure(TProcedureWindow& caller, const QString& name, const QString& title,
                   TRequest request, std::function<void(TResponse)> then);

}  // namespace zyn
