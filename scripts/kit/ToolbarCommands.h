// The command numbers of the frame's toolbar, which the frame hands to the active window.
#pragma once

#include "scripts/runtime/Globals.h"

#include <cstdint>

namespace zyn {

inline constexpr std::uint16_t cmdInsert = 2000;
inline constexpr std::uint16_t cmdChange = 2001;
inline constexpr std::uint16_t cmdDelete = 2002;
inline constexpr std::uint16_t cmdSelect = 2003;
// The row moves are the very numbers that NavRequest carries from the toolbar to a form.
inline constexpr std::uint16_t cmdLastPage = NavLastPage;
inline constexpr std::uint16_t cmdFirstPage = NavFirstPage;
inline constexpr std::uint16_t cmdNextPage = NavNextPage;
inline constexpr std::uint16_t cmdPriorPage = NavPriorPage;
inline constexpr std::uint16_t cmdNextRecord = NavNextRecord;
inline constexpr std::uint16_t cmdPriorRecord = NavPriorRecord;
inline constexpr std::uint16_t cmdPreviousValue = 2011;

// Every command in this range goes to the active window, none is carried out by the frame.
inline constexpr std::uint16_t cmdFirstForwarded = 2000;
inline constexpr std::uint16_t cmdLastForwarded = 2012;

[[nodiscard]] constexpr bool IsForwardedCommand(std::uint16_t command) {
  return command >= cmdFirstForwarded && command <= cmdLastForwarded;
}

}  // namespace zyn
