// The procedures whose windows the frame can start, by procedure name.
#pragma once

#include <QString>

#include <functional>
#include <map>

namespace zyn {

class TProcedureWindow;

using TProcedureFactory = std::function<TProcedureWindow*()>;

// Every procedure started from the frame's menus that this program has a window for.
[[nodiscard]] std::map<QString, TProcedureFactory> ProcedureFactories();

}  // namespace zyn
