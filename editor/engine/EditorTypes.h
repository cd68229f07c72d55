// Small types of the editor control model: positions, option enumerations, search flags and
// the event signatures.
#pragma once

#include <cstdint>
#include <functional>

#include "editor/engine/ParaList.h"

namespace zyn {

class TZynCustomEditor;

// Paragraph positions (TParaPos) are the text store's; they order by paragraph, then position.
[[nodiscard]] inline bool operator<(const TParaPos& a, const TParaPos& b) noexcept {
  return a.Para < b.Para || (a.Para == b.Para && a.Pos < b.Pos);
}

// A line position: wrapped text line (1-based) and column in it (1-based, in bytes, so that the
// paragraph position is the line's offset plus the column).
struct TLinePos {
  std::int32_t Line = 1;
  std::int32_t Col = 1;
  friend bool operator==(const TLinePos&, const TLinePos&) = default;
};

enum TTabType : std::uint8_t { ttReal, ttFixed, ttSmart };
enum TBorderStyle : std::uint8_t { bsNone, bsSingle };
enum TScrollStyle : std::uint8_t { ssNone, ssHorizontal, ssVertical, ssBoth };

// Option bits of Search and Replace.
using TSearchFlags = std::uint8_t;
// The find text is a pattern (RegexSearcher.h) and the replacement may name its groups.
inline constexpr TSearchFlags sfRegex = 1;
inline constexpr TSearchFlags sfBackward = 2;
inline constexpr TSearchFlags sfMatchCase = 4;
inline constexpr TSearchFlags sfGlobal = 8;
inline constexpr TSearchFlags sfReplace = 16;
inline constexpr TSearchFlags sfReplaceAll = 32;
inline constexpr TSearchFlags sfWholeWord = 64;
inline constexpr TSearchFlags sfSelectedOnly = 128;

// Whether a selection change should move the selection's active end or start anew.
enum TSelectMode : std::uint8_t { smCollapse, smExtend };
// Where the caret ends after SetSelection.
enum TCaretEnd : std::uint8_t { ceAtStart, ceAtEnd };

using TNotifyEvent = std::function<void(TZynCustomEditor& sender)>;
using TShowStatusEvent =
    std::function<void(TZynCustomEditor& sender, std::int32_t lineNum, int colNum)>;
using TTopLineChangedEvent = std::function<void(TZynCustomEditor& sender, std::int32_t line)>;
// The handler may change the code; nothing else follows once a handler is set.
using TEditorErrorEvent = std::function<void(TZynCustomEditor& sender, std::uint16_t& errorCode)>;
using TUserCommandEvent = std::function<void(TZynCustomEditor& sender, std::uint16_t command)>;
// A yes-or-no question to the user; true goes on.
using TConfirmEvent = std::function<bool(TZynCustomEditor& sender)>;

}  // namespace zyn
