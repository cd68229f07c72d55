// PCRE2 behind TRegexSearcher.
#include "editor/engine/RegexSearcher.h"

#include "common/Translate.h"
#include "editor/engine/CaseFold.h"

// Compiles one PCRE2 pattern and uses it to search a paragraph and to build replacements for what
// it finds. The constructor leaves either a compiled pattern or a stored error. Searches go
// through Match, which writes the offsets of the match and its groups into the one match block.
// Expand reads that same block instead of matching again, so it has to follow a successful match
// directly, with the same subject bytes. ReplacementError needs only the compiled pattern and can
// run before any match. The width below must be defined before pcre2.h, as it selects the 8-bit
// functions.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <cctype>

namespace zyn {

namespace {

std::string ErrorText(int code) {
  PCRE2_UCHAR buffer[256];
  const int length = pcre2_get_error_message(code, buffer, sizeof buffer);
  return length < 0
             ? std::string("unknown error")
             : std::string(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(length));
}

// Characters in bytes[0 .. offset): UTF-8 continuation bytes start none.
std::size_t CharactersBefore(std::string_view bytes, std::size_t offset, bool utf) {
  offset = std::min(offset, bytes.size());
  if (!utf) return offset;
  std::size_t count = 0;
  // For "a\xC3\xA9(" and offset 4, the bytes a, C3 and ( are counted and A9 is not, giving 3;
  // callers add 1 to report character 4.
  for (std::size_t i = 0; i < offset; ++i)
    if ((static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80) ++count;
  return count;
}

// PCRE2's character tables for a Windows-1252 text: those of the C locale, with the
// code page's letters beyond ASCII paired with their capitals as the plain search pairs them
// (FoldCase), so that a pattern ignoring case finds "\xE9" for "\xC9". Only the first two
// tables, the small letter of each byte and the other case of each byte, are changed.
const std::uint8_t* Windows1252Tables() {
  static const std::uint8_t* const tables = [] {
    // The tables come from the heap, so casting away const to edit them is allowed. They are kept
    // for the life of the program because a compiled pattern refers to its tables rather than
    // copying them.
    auto* built = const_cast<std::uint8_t*>(pcre2_maketables(nullptr));
    if (!built) return static_cast<const std::uint8_t*>(nullptr);
    std::uint8_t* small = built;
    std::uint8_t* other = built + 256;
    for (int b = 0x80; b <= 0xFF; ++b) {
      char capital = static_cast<char>(b);
      FoldCase(&capital, 1);
      const auto up = static_cast<std::uint8_t>(capital);
      if (up == b) continue;
      // For b = 0xE9 with capital 0xC9, the small letter of C9 becomes E9 and the two bytes become
      // each other's other case. The small letter table needs no entry for E9, which already maps
      // to itself.
      small[up] = static_cast<std::uint8_t>(b);
      other[b] = up;
      other[up] = static_cast<std::uint8_t>(b);
    }
    return static_cast<const std::uint8_t*>(built);
  }();
  return tables;
}

PCRE2_SPTR Bytes(std::string_view text) {
  return reinterpret_cast<PCRE2_SPTR>(text.data());
}

}  // namespace

// Owns the PCRE2 handles, which the searcher's destructor frees. Both stay null when the pattern
// is refused; Jit selects the matching function in Match.
struct TRegexSearcher::TCompiled {
  pcre2_code* Code = nullptr;
  pcre2_match_data* Data = nullptr;
  bool Jit = false;
};

TRegexSearcher::TRegexSearcher(std::string_view pattern, bool matchCase, bool utf)
    : compiled_(new TCompiled), utf_(utf) {
  // In UTF mode a paragraph with a byte that is no UTF-8 is still searched: such bytes match
  // nothing, rather than failing the whole search.
  std::uint32_t options = utf ? (PCRE2_UTF | PCRE2_MATCH_INVALID_UTF) : 0;
  if (!matchCase) options |= PCRE2_CASELESS;
  int code = 0;
  PCRE2_SIZE offset = 0;
  pcre2_compile_context* context = nullptr;
  // Only a byte-wise search that ignores case needs these tables; in UTF mode PCRE2 uses Unicode's
  // case pairs beyond ASCII. If the tables or the context cannot be allocated, compilation goes on
  // with PCRE2's built-in tables.
  if (!utf && !matchCase && Windows1252Tables()) {
    context = pcre2_compile_context_create(nullptr);
    if (context) pcre2_set_character_tables(context, Windows1252Tables());
  }
  compiled_->Code = pcre2_compile(Bytes(pattern), pattern.size(), options, &code, &offset, context);
  pcre2_compile_context_free(context);
  if (!compiled_->Code) {
    error_ = TPatternError{ErrorText(code), CharactersBefore(pattern, offset, utf) + 1};
    return;
  }
  // A pattern that cannot be JIT-compiled is still usable: Match then runs the interpreter on the
  // same code.
  compiled_->Jit = pcre2_jit_compile(compiled_->Code, PCRE2_JIT_COMPLETE) == 0;
  compiled_->Data = pcre2_match_data_create_from_pattern(compiled_->Code, nullptr);
}

TRegexSearcher::~TRegexSearcher() {
  // Both PCRE2 free functions accept null, so a refused pattern needs no special case.
  pcre2_match_data_free(compiled_->Data);
  pcre2_code_free(compiled_->Code);
  delete compiled_;
}

std::optional<TRegexMatch> TRegexSearcher::Match(std::string_view subject, std::size_t from,
                                                 std::uint32_t options) {
  // from may equal the subject's size, so that an empty match at the very end can be found.
  if (!compiled_->Code || from > subject.size()) return std::nullopt;
  const int rc = compiled_->Jit ? pcre2_jit_match(compiled_->Code, Bytes(subject), subject.size(),
                                                  from, options, compiled_->Data, nullptr)
                                : pcre2_match(compiled_->Code, Bytes(subject), subject.size(), from,
                                              options, compiled_->Data, nullptr);
  // Every negative code becomes nullopt, whether it means no match or a matching error; error_ is
  // left alone.
  if (rc < 0) return std::nullopt;
  const PCRE2_SIZE* vector = pcre2_get_ovector_pointer(compiled_->Data);
  // \K in a lookahead can end a match before its start; such a match is taken as empty.
  return TRegexMatch{vector[0], std::max(vector[0], vector[1])};
}

std::optional<TRegexMatch> TRegexSearcher::Find(std::string_view subject, std::size_t from,
                                                bool notEmptyAtFrom) {
  // With x* on "ab" from 0, the plain call gives [0, 0) and the call with notEmptyAtFrom gives [1,
  // 1).
  return Match(subject, from, notEmptyAtFrom ? PCRE2_NOTEMPTY_ATSTART : 0);
}

bool TRegexSearcher::MatchesExactly(std::string_view subject, std::size_t start, std::size_t end) {
  const std::optional<TRegexMatch> match = Match(subject, start, PCRE2_ANCHORED);
  return match && match->End == end;
}

// Walks the replacement from left to right and reports the first $ that cannot be expanded, at the
// position of the $ itself. For a pattern that did not compile it returns the compile error.
std::optional<TPatternError> TRegexSearcher::ReplacementError(std::string_view replacement) const {
  if (!compiled_->Code) return error_;
  std::uint32_t groups = 0;
  (void)pcre2_pattern_info(compiled_->Code, PCRE2_INFO_CAPTURECOUNT, &groups);
  const auto refused = [&](std::size_t at, std::string why) {
    return TPatternError{std::move(why), CharactersBefore(replacement, at, utf_) + 1};
  };
  const auto isDigit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
  for (std::size_t i = 0; i < replacement.size(); ++i) {
    if (replacement[i] != '$') continue;
    // dollar keeps the position of the $ for the message while i moves on to the character after
    // it.
    const std::size_t dollar = i++;
    if (i < replacement.size() && replacement[i] == '$') continue;
    const bool braced = i < replacement.size() && replacement[i] == '{';
    if (braced) ++i;
    const std::size_t begin = i;
    // Unbraced, only digits name a group: "$1st" is group 1 and "st".
    while (i < replacement.size() &&
           (braced ? std::isalnum(static_cast<unsigned char>(replacement[i])) != 0 ||
                         replacement[i] == '_'
                   : isDigit(replacement[i])))
      ++i;
    // A copy rather than a view, because the lookup by name below needs a closing zero.
    const std::string name(replacement.substr(begin, i - begin));
    if (name.empty() || (braced && (i >= replacement.size() || replacement[i] != '}')))
      return refused(dollar, Translate("RegexSearcher",
                                       "in the replacement, a $ must be followed by a "
                                       "group's number, a {name} or a second $"));
    // A name that begins with a digit must be all digits, so {1a} is refused. The limit of nine
    // digits is tested before std::stoul, which keeps the number in range. Group 0, the whole
    // match, passes.
    if (isDigit(name[0])) {
      if (!std::all_of(name.begin(), name.end(), isDigit) || name.size() > 9 ||
          std::stoul(name) > groups)
        return refused(dollar,
                       Translate("RegexSearcher",
                                 "the replacement names a group number the pattern does not have"));
    } else if (pcre2_substring_number_from_name(compiled_->Code, Bytes(name)) < 0) {
      return refused(dollar, Translate("RegexSearcher",
                                       "the replacement names a group the pattern does not have"));
    }
    // An unbraced number leaves i just past its last digit, and the loop's own ++i would skip a
    // character. In "$1$2" i is 2 here, goes back to 1 and returns to the second $. A braced name
    // leaves i on the }, which is to be skipped.
    if (!braced) --i;
  }
  return std::nullopt;
}

std::optional<std::string_view> TRegexSearcher::Expand(std::string_view subject,
                                                       std::string_view replacement) {
  if (expanded_.size() < 64) expanded_.resize(64);
  // The existing match is reused, and only the replacement text is produced, without the subject
  // around it. The overflow option makes a too small buffer report the size it needs, which the
  // loop relies on.
  const std::uint32_t options = PCRE2_SUBSTITUTE_MATCHED | PCRE2_SUBSTITUTE_REPLACEMENT_ONLY |
                                PCRE2_SUBSTITUTE_UNSET_EMPTY | PCRE2_SUBSTITUTE_OVERFLOW_LENGTH;
  for (;;) {
    PCRE2_SIZE length = expanded_.size();
    const int rc =
        pcre2_substitute(compiled_->Code, Bytes(subject), subject.size(), 0, options,
                         compiled_->Data, nullptr, Bytes(replacement), replacement.size(),
                         reinterpret_cast<PCRE2_UCHAR*>(expanded_.data()), &length);
    // On success length no longer counts the closing zero, so the view holds just the text.
    if (rc >= 0) return std::string_view(expanded_.data(), length);
    if (rc == PCRE2_ERROR_NOMEMORY) {
      // length is now the size the result needs, with its closing zero.
      expanded_.resize(length);
      continue;
    }
    // Characters count from 1, so 0 says that the error has no position.
    error_ = TPatternError{ErrorText(rc), 0};
    return std::nullopt;
  }
}

}  // namespace zyn
