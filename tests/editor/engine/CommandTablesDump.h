// Test helpers for command tables: a readable dump of a processor's tables, so that two
// processors compare with one EXPECT_EQ and a failure shows the difference.
#pragma once

#include "editor/engine/CommandProcessor.h"
#include "editor/engine/VirtualKeys.h"

#include <filesystem>
#include <string>

namespace zyn::test {

inline std::string DumpEntry(const TZynCommandEntry& e) {
  std::string text = KeystrokeName(e.FirstKey, e.FirstShift);
  if (e.SecondKey != 0 || e.SecondShift != 0)
    text += " " + KeystrokeName(e.SecondKey, e.SecondShift);
  const std::string_view name = CommandName(e.Command);
  return text + " = " + (name.empty() ? std::to_string(e.Command) : std::string(name));
}

inline std::string DumpTables(const TZynCommandProcessor& processor) {
  std::string text;
  for (int i = 0; i < processor.TableCount(); ++i) {
    const TZynCommandTable& table = processor.Table(i);
    text += "[" + table.TableName() + (table.Active() ? "] active\n" : "] inactive\n");
    for (const TZynCommandEntry& e : table.Entries()) text += "  " + DumpEntry(e) + "\n";
  }
  return text;
}

// The key tables the editor ships, in the source tree the tests were built from.
inline std::filesystem::path ShippedKeyTablesPath() {
  return std::filesystem::path(ZYN_SOURCE_DIR) / "editor" / "app" / "KeyTables.txt";
}

}  // namespace zyn::test
