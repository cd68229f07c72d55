// Forward searching over runs of paragraphs at once: a vectorised scan over paragraphs whose
// texts lie next to each other in memory, so that a search through millions of short
// paragraphs pays its setup once per run rather than once per paragraph.
#pragma once

#include "editor/engine/ParaList.h"
#include "editor/engine/SearchEngine.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace zyn {

// Finds the paragraphs that hold an occurrence of a searcher's pattern in the sense of its
// Find (leftmost, exactly or with ASCII letters folded). Paragraph texts that the heap laid
// out one after another are scanned as one run; a candidate is taken only when it lies
// wholly inside one paragraph's text, so that the end of a paragraph (its zero byte and the
// spare room behind it) never joins two paragraphs into a match.
class TParaRunSearch {
public:
  static constexpr std::size_t NotFound = TBmhSearcher::NotFound;

  explicit TParaRunSearch(const TBmhSearcher& searcher);

  // False when the searcher folds more than ASCII letters, which the scan cannot follow;
  // then the searcher's own Find must be used.
  [[nodiscard]] bool Usable() const noexcept { return usable_; }

  // Moves para to the first paragraph of para .. last that holds an occurrence at or after
  // pos (for para itself; from its start for the others), or to last + 1 when none does.
  // pos stays when para does and becomes 1 otherwise.
  void SkipToOccurrence(TParaList& list, std::int32_t& para, std::int32_t& pos,
                        std::int32_t last) const;

  // Offset of the leftmost occurrence in text[0 .. length), or NotFound.
  [[nodiscard]] std::size_t Scan(const char* text, std::size_t length) const noexcept;

private:
  [[nodiscard]] bool MatchesAt(const unsigned char* at) const noexcept;

  std::string pattern_;  // upper-cased when folding
  bool fold_;
  bool usable_;
};

// For a searcher whose pattern the run scan cannot follow (one folded beyond ASCII): a
// searcher without case for the pattern's longest stretch of ASCII, which every occurrence
// holds (folding never turns a character beyond ASCII into ASCII or back), so that the run
// scan can pass over the paragraphs without it; nullopt when the pattern has no ASCII.
[[nodiscard]] std::optional<TBmhSearcher> AsciiStretchSearcher(const TBmhSearcher& searcher);

}  // namespace zyn
