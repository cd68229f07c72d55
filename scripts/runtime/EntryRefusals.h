// What the script form says of a revision or a date it cannot take: the same words wherever a
// script's fields are entered.
#pragma once

#include <string_view>

#include "scripts/runtime/MessageTable.h"

namespace zyn {

// "Invalid Revision": entered is no revision.
[[nodiscard]] TMessage InvalidRevisionMessage(std::string_view entered);
// "Invalid Date": entered is no date.
[[nodiscard]] TMessage InvalidDateMessage(std::string_view entered);

}  // namespace zyn
