// The words the About window and the splash show of who made the program and on what terms.
#pragma once

#include "common/Translate.h"

namespace zyn {

inline constexpr const char* kProgramTitle = "Zyn Script Manager";
// The maker's notice, and the rights line below it; the windows show them translated in the
// context "ProgramNotice".
inline constexpr const char* kMakerNotice =
    ZYN_TRANSLATE_NOOP("ProgramNotice", "Copyright (c) 2026 The Zyn suite developers");
inline constexpr const char* kRightsLine = ZYN_TRANSLATE_NOOP(
    "ProgramNotice", "Free software under the MIT License: see Licensing Information");
// The shorter notice of the About window's caption.
inline constexpr const char* kCaptionNotice =
    ZYN_TRANSLATE_NOOP("ProgramNotice", "(c) The Zyn suite developers");

}  // namespace zyn
