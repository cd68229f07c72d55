// The words the About window and the splash show of who made the program and on what terms.
#pragma once

namespace zyn {

inline constexpr const char* kProgramTitle = "Zyn Script Manager";
// The maker's notice, and the rights line below it.
inline constexpr const char* kMakerNotice = "Copyright (c) 2026 The Zyn suite developers";
inline constexpr const char* kRightsLine =
    "Free software under the MIT License: see Licensing Information";
// The shorter notice of the About window's caption.
inline constexpr const char* kCaptionNotice = "(c) The Zyn suite developers";

}  // namespace zyn
