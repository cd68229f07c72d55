// Case folding for searches that ignore case: small letters become capitals of the same
// byte length, so that an offset in folded text is the same offset in the original.
#pragma once

#include <cstddef>
#include <string_view>

namespace zyn {

// Folds the characters of bytes[0 .. length) in place, read by the editor's rule (a valid
// UTF-8 sequence is one character, any other byte a Windows-1252 one): ASCII letters, the
// Latin-1, Latin Extended-A, Greek and Cyrillic letters of UTF-8, and the Windows-1252
// letters of bytes outside sequences. A letter whose capital has another byte length (the
// dotless i, the long s, the sharp s) stays as it is.
void FoldCase(char* bytes, std::size_t length) noexcept;

// True when a and b are the same characters, one for one, up to case. Folded bytes alone
// can agree where the characters do not (two Windows-1252 letters and one UTF-8 letter).
[[nodiscard]] bool SameFolded(std::string_view a, std::string_view b) noexcept;

}  // namespace zyn
