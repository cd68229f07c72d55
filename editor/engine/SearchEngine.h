// Finding a byte pattern in a run of bytes with Boyer-Moore-Horspool, exactly or with ASCII
// letters folded to upper case. Folding never changes a byte's length, so offsets found in
// folded text are offsets in the original.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zyn {

// The find text prepared once per search: upper-cased when case does not matter, with its
// 256-entry skip table. Patterns are at most 255 bytes; longer ones are cut.
class TBmhSearcher {
public:
  static constexpr std::size_t MaxPattern = 255;
  static constexpr std::size_t NotFound = static_cast<std::size_t>(-1);

  TBmhSearcher(std::string_view pattern, bool matchCase);

  [[nodiscard]] std::size_t Length() const noexcept { return pattern_.size(); }
  [[nodiscard]] bool MatchCase() const noexcept { return matchCase_; }
  [[nodiscard]] std::string_view Pattern() const noexcept { return pattern_; }

  // Offset of the leftmost occurrence in text[0 .. length), or NotFound.
  [[nodiscard]] std::size_t Find(const char* text, std::size_t length) const noexcept;
  // Offset of the rightmost occurrence that lies wholly in text[0 .. length), or NotFound.
  [[nodiscard]] std::size_t FindLast(const char* text, std::size_t length) const noexcept;
  // True when the bytes equal the pattern under this searcher's case rule.
  [[nodiscard]] bool Equals(std::string_view bytes) const noexcept;

  // ASCII upper-casing of one byte; every other byte stays as it is.
  [[nodiscard]] static unsigned char Fold(unsigned char byte) noexcept {
    return (byte >= 'a' && byte <= 'z') ? static_cast<unsigned char>(byte - 32) : byte;
  }

private:
  template <bool Folding>
  std::size_t FindImpl(const unsigned char* text, std::size_t length) const noexcept;

  std::string pattern_;
  bool matchCase_;
  std::array<std::uint8_t, 256> skip_{};
};

}  // namespace zyn
