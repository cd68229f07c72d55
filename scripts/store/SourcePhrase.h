// The text search's test of one source, made without upper-casing the source: UPPER changes
// only letters, and no character outside ASCII upper-cases to an ASCII one, so a phrase of
// ASCII characters lies in the upper-cased source exactly where the source holds it with its
// letters in either case. The scan compares sixteen places at a time, so a phrase that
// the text index cannot narrow (under three characters) is looked for at memory speed.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace zyn {

class TSourcePhraseFinder {
public:
  // A finder for `phrase` as INSTRING compares it against the source (caseBlind: against
  // UPPER of the source). std::nullopt when this test could not decide exactly as the
  // filter does: an empty phrase, or one with a character outside ASCII.
  [[nodiscard]] static std::optional<TSourcePhraseFinder> For(std::string_view phrase,
                                                              bool caseBlind);
  // Whether the filter's INSTRING would find the phrase in source.
  [[nodiscard]] bool FoundIn(std::string_view source) const noexcept;

private:
  TSourcePhraseFinder() = default;
  [[nodiscard]] bool MatchesAt(const unsigned char* at) const noexcept;

  // A byte b of the source stands for phrase byte k when (b | mask_[k]) == value_[k]: the
  // mask 0x20 lets a letter match in both cases, 0 asks for the byte itself.
  std::string mask_;
  std::string value_;
  // A small letter can never be found in an upper-cased source.
  bool never_ = false;
};

}  // namespace zyn
