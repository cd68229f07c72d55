// The case-blind phrase scan of the text search.
#include "scripts/store/SourcePhrase.h"

#include <cstdint>
#include <cstring>

namespace zyn {

namespace {

// Searches a source for an ASCII phrase, folding case with one bit rather than converting the
// text. For turns the phrase into a mask and a value per byte; FoundIn picks places by their first
// and last bytes, and MatchesAt confirms each one.
constexpr unsigned char kCaseBit = 0x20;

bool IsUpperAscii(unsigned char c) {
  return c >= 'A' && c <= 'Z';
}
bool IsLowerAscii(unsigned char c) {
  return c >= 'a' && c <= 'z';
}

}  // namespace

std::optional<TSourcePhraseFinder> TSourcePhraseFinder::For(std::string_view phrase,
                                                            bool caseBlind) {
  if (phrase.empty()) return std::nullopt;
  TSourcePhraseFinder finder;
  for (const char ch : phrase) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 0x80) return std::nullopt;
    // A case-blind phrase has to come in capitals: one lower-case letter makes FoundIn answer
    // false for every source.
    if (caseBlind && IsLowerAscii(c)) finder.never_ = true;
    const bool letter = caseBlind && IsUpperAscii(c);
    // Only letters are masked, as the bit also tells other characters apart, such as 0x40 and
    // 0x60. 'A' gets the value 0x61, which both 'A' and 'a' give under the mask.
    finder.mask_.push_back(static_cast<char>(letter ? kCaseBit : 0));
    finder.value_.push_back(static_cast<char>(letter ? (c | kCaseBit) : c));
  }
  return finder;
}

// Checks no bounds: the whole phrase must fit at this place.
bool TSourcePhraseFinder::MatchesAt(const unsigned char* at) const noexcept {
  for (std::size_t k = 0; k < value_.size(); ++k) {
    if ((at[k] | static_cast<unsigned char>(mask_[k])) != static_cast<unsigned char>(value_[k]))
      return false;
  }
  return true;
}

bool TSourcePhraseFinder::FoundIn(std::string_view source) const noexcept {
  const std::size_t length = value_.size();
  if (never_ || source.size() < length) return false;
  const auto* text = reinterpret_cast<const unsigned char*>(source.data());
  // Cannot wrap, since For refuses an empty phrase.
  const std::size_t last = length - 1;
  const std::size_t starts = source.size() - last;  // the places a match may begin
  // Sixteen places at a time: those whose first and last bytes fit are checked whole.
  using TBytes = unsigned char __attribute__((vector_size(16)));
  const auto firstMask = static_cast<unsigned char>(mask_[0]);
  const auto firstValue = static_cast<unsigned char>(value_[0]);
  const auto lastMask = static_cast<unsigned char>(mask_[last]);
  const auto lastValue = static_cast<unsigned char>(value_[last]);
  std::size_t at = 0;
  // Keeps the load of tails inside the source: with 20 bytes and a phrase of 3, starts is 18, one
  // block reads tails from bytes 2 to 17, and the last loop tries places 16 and 17.
  for (; at + 16 <= starts; at += 16) {
    TBytes heads;
    TBytes tails;
    std::memcpy(&heads, text + at, sizeof heads);
    std::memcpy(&tails, text + at + last, sizeof tails);
    const auto fits = ((heads | firstMask) == firstValue) & ((tails | lastMask) == lastValue);
    std::uint64_t halves[2];
    std::memcpy(halves, &fits, sizeof halves);
    for (int h = 0; h < 2; ++h) {
      // Each place that fits is a whole byte of ones.
      for (std::uint64_t bits = halves[h]; bits != 0;) {
        const auto place = static_cast<std::size_t>(__builtin_ctzll(bits)) / 8;
        if (MatchesAt(text + at + static_cast<std::size_t>(h) * 8 + place)) return true;
        bits &= ~(std::uint64_t{0xFF} << (place * 8));
      }
    }
  }
  for (; at < starts; ++at) {
    if (MatchesAt(text + at)) return true;
  }
  return false;
}

}  // namespace zyn
