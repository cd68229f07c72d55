// Boyer-Moore-Horspool over bytes.
#include "editor/engine/SearchEngine.h"

#include "editor/engine/CaseFold.h"

#include <algorithm>
#include <cstring>

namespace zyn {

// original_ copies pattern_ after the cut and before the folding in the body. This relies on
// pattern_ being declared before original_, as members are initialized in the order of their
// declaration.
TBmhSearcher::TBmhSearcher(std::string_view pattern, bool matchCase)
    : pattern_(pattern.substr(0, MaxPattern)), original_(pattern_), matchCase_(matchCase) {
  if (!matchCase_) {
    FoldCase(pattern_.data(), pattern_.size());
    foldsText_ = std::any_of(pattern_.begin(), pattern_.end(),
                             [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  }
  const std::size_t m = pattern_.size();
  // A byte that is not in the pattern lets the window jump by the whole pattern. The cut to
  // MaxPattern keeps m within the 8 bits of an entry.
  skip_.fill(static_cast<std::uint8_t>(m));
  // The last byte is left out, so no shift is ever 0 and the search always moves on. For "ABCAB"
  // the shifts are A 1, B 3, C 2 and 5 for other bytes; the later of two equal bytes wins, as the
  // smaller shift skips no match.
  for (std::size_t i = 0; i + 1 < m; ++i) {
    skip_[static_cast<unsigned char>(pattern_[i])] = static_cast<std::uint8_t>(m - 1 - i);
  }
  if (!matchCase_) {
    // A small letter in the text shifts as far as its capital in the pattern.
    for (int c = 'a'; c <= 'z'; ++c) skip_[c] = skip_[c - 32];
  }
}

template <bool Folding>
std::size_t TBmhSearcher::FindImpl(const unsigned char* text, std::size_t length) const noexcept {
  const std::size_t m = pattern_.size();
  // An empty pattern is never found; this also keeps the index m - 1 below from wrapping around.
  if (m == 0 || length < m) return NotFound;
  const auto* pat = reinterpret_cast<const unsigned char*>(pattern_.data());
  const auto fold = [](unsigned char b) { return Folding ? Fold(b) : b; };
  if (m == 1) {
    if constexpr (!Folding) {
      const void* hit = std::memchr(text, pat[0], length);
      return hit ? static_cast<std::size_t>(static_cast<const unsigned char*>(hit) - text)
                 : NotFound;
    } else {
      for (std::size_t i = 0; i < length; ++i) {
        if (fold(text[i]) == pat[0]) return i;
      }
      return NotFound;
    }
  }
  const unsigned char last = pat[m - 1];
  std::size_t pos = 0;
  while (pos + m <= length) {
    const unsigned char c = text[pos + m - 1];
    // The last byte is compared first, then the rest backwards. "ABCAB" in "XXABCAB": at 0 the
    // window ends on C and shifts by 2; at 2 it ends on B, the other four bytes agree and 2 is
    // returned.
    if (fold(c) == last) {
      std::size_t i = m - 1;
      while (i > 0 && fold(text[pos + i - 1]) == pat[i - 1]) --i;
      if (i == 0) return pos;
    }
    pos += skip_[c];
  }
  return NotFound;
}

const unsigned char* TBmhSearcher::FoldedText(const char* text, std::size_t length) const {
  // The buffer is reused, so the pointer returned holds only until the next call on this searcher.
  folded_.assign(text, length);
  FoldCase(folded_.data(), folded_.size());
  return reinterpret_cast<const unsigned char*>(folded_.data());
}

std::size_t TBmhSearcher::Find(const char* text, std::size_t length) const {
  // Text and pattern are both folded by now, so an exact comparison is enough.
  if (foldsText_) return FindImpl<false>(FoldedText(text, length), length);
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  return matchCase_ ? FindImpl<false>(bytes, length) : FindImpl<true>(bytes, length);
}

std::size_t TBmhSearcher::FindLast(const char* text, std::size_t length) const {
  // The text is folded once; forward finds restarted one byte after each hit keep
  // overlapping occurrences in view.
  const unsigned char* bytes =
      foldsText_ ? FoldedText(text, length) : reinterpret_cast<const unsigned char*>(text);
  const bool folding = !matchCase_ && !foldsText_;
  std::size_t last = NotFound;
  std::size_t from = 0;
  while (from < length) {
    const std::size_t hit = folding ? FindImpl<true>(bytes + from, length - from)
                                    : FindImpl<false>(bytes + from, length - from);
    if (hit == NotFound) break;
    // The hit counts from the restart point, so from is added back. For "AA" in "AAA" the hits are
    // 0 and then 1, and 1 is returned; restarting after the whole first hit would miss it.
    last = from + hit;
    from = last + 1;
  }
  return last;
}

bool TBmhSearcher::Equals(std::string_view bytes) const noexcept {
  return matchCase_ ? bytes == original_ : SameFolded(bytes, original_);
}

}  // namespace zyn
