// The command numbers of the frame's toolbar, which the frame hands to the active window.
#pragma once

#include <cstdint>

namespace zyn {

inline constexpr std::uint16_t cmdInsert = 2000;
inline constexpr std::uint16_t cmdChange = 2001;
inline constexpr std::uint16_t cmdDelete = 2002;
inline constexpr std::uint16_t cmdSelect = 2003;
inline constexpr std::uint16_t cmdLastPage = 2004;
inline constexpr std::uint16_t cmdFirstPage = 2005;
inline constexpr std::uint16_t cmdNextPage = 2006;
inline constexpr std::uint16_t cmdPriorPage = 2007;
inline constexpr std::uint16_t cmdNextRecord = 2008;
inline constexpr std::uint16_t cmdPriorRecord = 2009;
inline constexpr std::uint16_t cmdPreviousValue = 2011;

// Every command in this range goes to the active window, none is carried out by the frame.
inline constexpr std::uint16_t cmdFirstForwarded = 2000;
inline constexpr std::uint16_t cmdLastForwarded = 2012;

[[nodiscard]] constexpr bool IsForwardedCommand(std::uint16_t command) {
  return command >= cmdFirstForwarded && command <= cmdLastForwarded;
}

} // namespace zyn
