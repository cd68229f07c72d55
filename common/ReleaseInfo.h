// What both programs say of the release they are: its month (the date of the release in
// the metainfo files) and the width of the build.
#pragma once

#include "common/Translate.h"

namespace zyn {

// Both are shown translated in the context "ReleaseInfo".
inline constexpr const char* kReleaseMonth = ZYN_TRANSLATE_NOOP("ReleaseInfo", "December 2026");
inline constexpr const char* kBuildWidthText =
    sizeof(void*) == 8 ? ZYN_TRANSLATE_NOOP("ReleaseInfo", "64-bit Release")
                       : ZYN_TRANSLATE_NOOP("ReleaseInfo", "32-bit Release");

}  // namespace zyn
