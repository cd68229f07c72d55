// The files the Script Manager keeps in its data folder, which no export may write.
#pragma once

#include <string_view>

namespace zyn {

// Whether a file of this name in the data folder would be one of the program's: the record
// files SCRIPTS.sqlite and TYPES.sqlite and every file named after them (journals, write-ahead
// logs, run marks, copies), SCRIPTS.INI and its new copy, SCRIPT.LIC, IMPORT and EXPORT. Letter
// case and trailing dots do not count: the settings file is looked up without regard to case,
// and a data folder on a FAT or Windows share drops both.
[[nodiscard]] bool IsProgramFileName(std::string_view name);

}  // namespace zyn
