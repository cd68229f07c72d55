// Finding a byte pattern in a run of bytes with Boyer-Moore-Horspool, exactly or with letters
// folded to capitals (CaseFold.h). Folding never changes a character's length, so offsets
// found in folded text are offsets in the original.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zyn {

// The find text prepared once per search: folded when case does not matter, with its
// 256-entry skip table. Patterns are at most 255 bytes; longer ones are cut. A folding search
// for a pattern beyond ASCII folds each text it is given into a buffer of its own, so one
// searcher serves one thread.
class TBmhSearcher {
public:
  static constexpr std::size_t MaxPattern = 255;
  static constexpr std::size_t NotFound = static_cast<std::size_t>(-1);

  TBmhSearcher(std::string_view pattern, bool matchCase);

  [[nodiscard]] std::size_t Length() const noexcept { return pattern_.size(); }
  [[nodiscard]] bool MatchCase() const noexcept { return matchCase_; }
  [[nodiscard]] std::string_view Pattern() const noexcept { return pattern_; }

  // Offset of the leftmost occurrence in text[0 .. length), or NotFound. Without case, an
  // occurrence of the folded pattern in the text folded from text[0]; Equals tells whether
  // its characters are the pattern's.
  [[nodiscard]] std::size_t Find(const char* text, std::size_t length) const;
  // Offset of the rightmost occurrence that lies wholly in text[0 .. length), or NotFound.
  [[nodiscard]] std::size_t FindLast(const char* text, std::size_t length) const;
  // True when the bytes are the pattern's characters under this searcher's case rule.
  [[nodiscard]] bool Equals(std::string_view bytes) const noexcept;

  // ASCII upper-casing of one byte; every other byte stays as it is. Exact for a pattern of
  // ASCII bytes alone, which no folded byte beyond ASCII can match.
  [[nodiscard]] static unsigned char Fold(unsigned char byte) noexcept {
    return (byte >= 'a' && byte <= 'z') ? static_cast<unsigned char>(byte - 32) : byte;
  }

private:
  template <bool Folding>
  std::size_t FindImpl(const unsigned char* text, std::size_t length) const noexcept;

  // Text folded into folded_ for a search without case for a pattern beyond ASCII.
  [[nodiscard]] const unsigned char* FoldedText(const char* text, std::size_t length) const;

  std::string pattern_;
  std::string original_;  // the pattern as given, for Equals
  bool matchCase_;
  bool foldsText_ = false;  // without case, and the pattern holds bytes beyond ASCII
  mutable std::string folded_;
  std::array<std::uint8_t, 256> skip_{};
};

}  // namespace zyn
