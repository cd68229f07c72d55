// The run scan: gathering paragraphs whose texts are neighbours in memory, a 16-byte wide
// test of each candidate's first and last byte, and the full comparison of the few left.
#include "editor/engine/ParaRunSearch.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zyn {

namespace {

// How many bytes a run gathers before it is scanned: a little at first, so that a near
// occurrence (the next one of a replace-all) is found without walking far ahead, and more
// with every run that held none.
constexpr std::ptrdiff_t FirstRunBytes = 256;
constexpr std::ptrdiff_t MostRunBytes = 64 * 1024;

bool IsAsciiLetter(unsigned char c) noexcept {
  return (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
}

unsigned char FoldAscii(unsigned char c) noexcept {
  return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 32) : c;
}

}  // namespace

TParaRunSearch::TParaRunSearch(const TBmhSearcher& searcher)
    : pattern_(searcher.Pattern()), fold_(!searcher.MatchCase()) {
  if (fold_)
    for (char& c : pattern_) c = static_cast<char>(FoldAscii(static_cast<unsigned char>(c)));
  usable_ = !fold_ || std::none_of(pattern_.begin(), pattern_.end(),
                                   [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

bool TParaRunSearch::MatchesAt(const unsigned char* at) const noexcept {
  const auto* pat = reinterpret_cast<const unsigned char*>(pattern_.data());
  if (!fold_) return std::memcmp(at, pat, pattern_.size()) == 0;
  for (std::size_t k = 0; k < pattern_.size(); ++k)
    if (FoldAscii(at[k]) != pat[k]) return false;
  return true;
}

std::size_t TParaRunSearch::Scan(const char* text, std::size_t length) const noexcept {
  const std::size_t m = pattern_.size();
  if (m == 0 || length < m) return NotFound;
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  // A folded letter of the pattern matches both cases of a text byte: the byte with bit
  // 0x20 set equals the small letter exactly for those two.
  const auto first = static_cast<unsigned char>(pattern_.front());
  const auto last = static_cast<unsigned char>(pattern_.back());
  const unsigned char firstBit = fold_ && IsAsciiLetter(first) ? 0x20 : 0;
  const unsigned char lastBit = fold_ && IsAsciiLetter(last) ? 0x20 : 0;
  const unsigned char firstWant = first | firstBit;
  const unsigned char lastWant = last | lastBit;
  const std::size_t starts = length - m + 1;  // candidates begin at 0 .. starts - 1
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i wantFirst = _mm_set1_epi8(static_cast<char>(firstWant));
  const __m128i wantLast = _mm_set1_epi8(static_cast<char>(lastWant));
  const __m128i bitFirst = _mm_set1_epi8(static_cast<char>(firstBit));
  const __m128i bitLast = _mm_set1_epi8(static_cast<char>(lastBit));
  for (; i + 16 <= starts; i += 16) {
    const __m128i a =
        _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)), bitFirst);
    const __m128i b =
        _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + m - 1)), bitLast);
    auto mask = static_cast<unsigned>(_mm_movemask_epi8(
        _mm_and_si128(_mm_cmpeq_epi8(a, wantFirst), _mm_cmpeq_epi8(b, wantLast))));
    while (mask != 0) {
      const auto j = static_cast<std::size_t>(__builtin_ctz(mask));
      if (MatchesAt(p + i + j)) return i + j;
      mask &= mask - 1;
    }
  }
#endif
  for (; i < starts; ++i) {
    if ((p[i] | firstBit) == firstWant && (p[i + m - 1] | lastBit) == lastWant && MatchesAt(p + i))
      return i;
  }
  return NotFound;
}

std::optional<TBmhSearcher> AsciiStretchSearcher(const TBmhSearcher& searcher) {
  const std::string_view pattern = searcher.Pattern();
  std::size_t best = 0;
  std::size_t bestLength = 0;
  for (std::size_t at = 0; at < pattern.size();) {
    std::size_t end = at;
    while (end < pattern.size() && static_cast<unsigned char>(pattern[end]) < 0x80) ++end;
    if (end - at > bestLength) {
      best = at;
      bestLength = end - at;
    }
    at = end + 1;
  }
  if (bestLength == 0) return std::nullopt;
  return TBmhSearcher(pattern.substr(best, bestLength), false);
}

void TParaRunSearch::SkipToOccurrence(TParaList& list, std::int32_t& para, std::int32_t& pos,
                                      std::int32_t last) const {
  const TParaNode* node = list.GetPara(para);
  std::int32_t num = para;
  const auto m = static_cast<std::ptrdiff_t>(pattern_.size());
  std::ptrdiff_t from = std::max(pos, 1) - 1;
  for (std::ptrdiff_t runBytes = FirstRunBytes; node && num <= last;
       runBytes = std::min(runBytes * 2, MostRunBytes)) {
    // The run: this paragraph from offset from, and those behind it whose texts follow in
    // memory (empty paragraphs hold no text and never break a run).
    const TParaNode* first = node;
    const std::int32_t firstNum = num;
    const char* runStart = node->Text() + std::min<std::ptrdiff_t>(from, node->TextLength());
    const TParaNode* holder = node;  // the last paragraph of the run that has a buffer
    const char* runEnd = node->Text() + node->TextLength();
    node = node->Next();
    ++num;
    while (node && num <= last && runEnd - runStart < runBytes) {
      if (node->TextCapacity() > 0) {
        if (node->Text() != holder->Text() + holder->TextCapacity()) break;
        holder = node;
        runEnd = node->Text() + node->TextLength();
      }
      node = node->Next();
      ++num;
    }
    // Candidates in the run, each checked to lie inside the text of one paragraph.
    const TParaNode* at = first;
    std::int32_t atNum = firstNum;
    for (const char* scan = runStart; runEnd - scan >= m;) {
      const std::size_t off = Scan(scan, static_cast<std::size_t>(runEnd - scan));
      if (off == NotFound) break;
      const char* hit = scan + off;
      while (at->TextCapacity() == 0 || hit >= at->Text() + at->TextCapacity()) {
        at = at->Next();
        ++atNum;
      }
      if (hit >= at->Text() && hit + m <= at->Text() + at->TextLength()) {
        if (atNum != para) pos = 1;
        para = atNum;
        return;
      }
      scan = hit + 1;  // in the spare room behind a paragraph's text
    }
    from = 0;
  }
  para = last + 1;
  pos = 1;
}

}  // namespace zyn
