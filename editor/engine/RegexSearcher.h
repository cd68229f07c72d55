// Finding a pattern in one paragraph's bytes with PCRE2: in UTF mode for a text held as UTF-8,
// byte by byte for a Windows-1252 one. Each paragraph is matched on its own, so ^ and $ stand
// at its start and end and no match reaches into the next paragraph, as with the plain search.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zyn {

// Why a pattern was refused: PCRE2's message and the character (counted from 1) where it
// stopped reading the pattern.
struct TPatternError {
  std::string Message;
  std::size_t Character = 0;
};

// A match's byte offsets in the subject: [Start, End).
struct TRegexMatch {
  std::size_t Start = 0;
  std::size_t End = 0;
  [[nodiscard]] std::size_t Length() const noexcept { return End - Start; }
};

// The pattern compiled once per search (with the JIT where the machine has one), with one
// match block that every match reuses; one searcher serves one thread.
class TRegexSearcher {
public:
  // pattern is in the bytes of the text (UTF-8 when utf); case-blind unless matchCase.
  TRegexSearcher(std::string_view pattern, bool matchCase, bool utf);
  ~TRegexSearcher();
  TRegexSearcher(const TRegexSearcher&) = delete;
  TRegexSearcher& operator=(const TRegexSearcher&) = delete;

  // Set when the pattern does not compile; then nothing matches.
  [[nodiscard]] const std::optional<TPatternError>& Error() const noexcept { return error_; }

  // The leftmost match in subject that starts at or after from, or nullopt. notEmptyAtFrom
  // refuses an empty match at from itself, so that a walk from an empty match moves on.
  [[nodiscard]] std::optional<TRegexMatch> Find(std::string_view subject, std::size_t from,
                                                bool notEmptyAtFrom = false);
  // True when the whole of subject[start .. end) is a match.
  [[nodiscard]] bool MatchesExactly(std::string_view subject, std::size_t start, std::size_t end);

  // The replacement for the last match found in subject (which must be the same bytes):
  // $1 or ${1} a group by number, ${name} by name, $$ a dollar sign; a group that took no
  // part is empty. False (with Error set) for a group the pattern does not have. The result
  // lives in a buffer of the searcher's own until the next call.
  [[nodiscard]] std::optional<std::string_view> Expand(std::string_view subject,
                                                       std::string_view replacement);
  // Why the replacement cannot be expanded for this pattern (a group it does not have, a $
  // followed by neither a group nor a $), or nullopt when it can; Character counts from 1.
  [[nodiscard]] std::optional<TPatternError> ReplacementError(std::string_view replacement) const;
  // True when the replacement holds no $, so that it is put in as it stands.
  [[nodiscard]] static bool IsLiteral(std::string_view replacement) noexcept {
    return replacement.find('$') == std::string_view::npos;
  }

private:
  [[nodiscard]] std::optional<TRegexMatch> Match(std::string_view subject, std::size_t from,
                                                 std::uint32_t options);

  struct TCompiled;
  TCompiled* compiled_ = nullptr;
  bool utf_;
  std::optional<TPatternError> error_;
  std::string expanded_;
};

}  // namespace zyn
