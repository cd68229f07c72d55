// What both programs say of the release they are: its month (the date of the release in
// the metainfo files) and the width of the build.
#pragma once

namespace zyn {

inline constexpr const char* kReleaseMonth = "December 2026";
inline constexpr const char* kBuildWidthText =
    sizeof(void*) == 8 ? "64-bit Release" : "32-bit Release";

}  // namespace zyn
