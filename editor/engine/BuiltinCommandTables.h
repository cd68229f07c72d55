// The three command tables every processor starts with. They are also the baselines
// against which stored tables of the same names are written and read as changes.
#pragma once

#include "editor/engine/CommandTable.h"

#include <span>
#include <string_view>

namespace zyn {

struct TZynBuiltinTable {
  std::string_view Name;
  bool Active;
  std::span<const TZynCommandEntry> Entries;
};

// "Default" (active), "WordStar" and "Grid" (both inactive), in this order.
std::span<const TZynBuiltinTable> BuiltinCommandTables();

// The built-in table whose name equals the given one without regard to letter case
// (ASCII letters), or nullptr.
const TZynBuiltinTable* FindBuiltinCommandTable(std::string_view name);

// Compares two table names as the processor does: ASCII letters without regard to case.
bool SameTableName(std::string_view a, std::string_view b);

}  // namespace zyn
