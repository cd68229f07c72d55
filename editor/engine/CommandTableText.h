// The stored table list as text, the form in which the editor ships its key tables:
//
//   # a comment
//   table "ZynEdit" active
//   Ctrl+Left            ccWordLeft
//   Ctrl+Q WordStar+S    ccHome
//   key:-2142043055      0
//   end
//
// Each entry line is its keys (one keystroke, or a first keystroke and a second key)
// or "key:" with the packed key as a signed number, then the command as its name or
// number. For a table named like a built-in one the lines are changes against it.
#pragma once

#include "editor/engine/CommandProcessor.h"

#include <string>
#include <string_view>

namespace zyn {

// Throws ECmdProcessorError naming the source and line of the first fault
// ("Key tables, line 12: ...").
TZynStoredTableList ParseTableList(std::string_view text,
                                   std::string_view sourceName = "Key tables");
std::string FormatTableList(const TZynStoredTableList& list);

// Parses the whole text first, so that a text that cannot be read throws
// ECmdProcessorError and leaves the processor's tables as they were.
void ReadTableListText(TZynCommandProcessor& processor, std::string_view text,
                       std::string_view sourceName = "Key tables");
// The same from a file; a file that cannot be read throws ECmdProcessorError too.
void ReadTableListFile(TZynCommandProcessor& processor, const std::string& path);

}  // namespace zyn
