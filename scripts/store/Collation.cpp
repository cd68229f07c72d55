// The case-blind, trailing-blank-blind text order of the keys, and the UPPER of filters.
#include "scripts/store/Collation.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstring>

#include "common/TextCodec.h"

namespace zyn {

char32_t UpperChar(char32_t c) noexcept {
  if (c < 0x80) return (c >= 'a' && c <= 'z') ? c - 0x20 : c;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  if (c == 0xFF) return 0x178;
  if (c >= 0x100 && c <= 0x17F) {
    // Latin Extended-A pairs each capital with the small letter after it, with the pairing
    // shifted by one between U+0139 and U+0148 and again from U+0179.
    const bool oddIsSmall = (c <= 0x137) || (c >= 0x14A && c <= 0x177);
    const bool evenIsSmall = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if ((oddIsSmall && (c & 1)) || (evenIsSmall && !(c & 1))) return c - 1;
    return c;
  }
  if (c >= 0x3B1 && c <= 0x3C9) return c == 0x3C2 ? 0x3A3 : c - 0x20;
  if (c == 0x3AC) return 0x386;
  if (c >= 0x3AD && c <= 0x3AF) return c - 0x25;
  if (c == 0x3CC) return 0x38C;
  if (c == 0x3CD || c == 0x3CE) return c - 0x3F;
  if (c >= 0x430 && c <= 0x44F) return c - 0x20;
  if (c >= 0x450 && c <= 0x45F) return c - 0x50;
  return c;
}

namespace {

// The next character of text at pos, upper-cased, and the position after it.
inline char32_t NextUpper(std::string_view text, std::size_t& pos) noexcept {
  const auto byte = static_cast<unsigned char>(text[pos]);
  if (byte < 0x80) {
    ++pos;
    return (byte >= 'a' && byte <= 'z') ? byte - 0x20 : byte;
  }
  const char32_t c = DecodeChar(text, pos);
  pos += CharLength(text, pos);
  return UpperChar(c);
}

int CollateCallback(void*, int n1, const void* p1, int n2, const void* p2) {
  return CompareKeyText(
      std::string_view(static_cast<const char*>(p1), static_cast<std::size_t>(n1)),
      std::string_view(static_cast<const char*>(p2), static_cast<std::size_t>(n2)));
}

}  // namespace

int CompareKeyText(std::string_view a, std::string_view b) noexcept {
  a = std::string_view(a.data(), a.find_last_not_of(' ') + 1);  // npos + 1 == 0
  b = std::string_view(b.data(), b.find_last_not_of(' ') + 1);
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const char32_t ca = NextUpper(a, i);
    const char32_t cb = NextUpper(b, j);
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

std::string KeyFold(std::string_view text) {
  text = std::string_view(text.data(), text.find_last_not_of(' ') + 1);  // npos + 1 == 0
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    const char32_t c = NextUpper(text, pos);
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else {
      AppendUtf8(out, c);
    }
  }
  return out;
}

namespace {

// Upper-cases the ASCII letters of the eight bytes of w, none of which has its high bit set:
// a byte gets 0x80 added past 'a' - 1 and past 'z', and only a letter passes the one and not
// the other.
constexpr std::uint64_t UpperAsciiWord(std::uint64_t w) noexcept {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  const std::uint64_t pastSmallA = w + kOnes * (0x80 - 'a');
  const std::uint64_t pastSmallZ = w + kOnes * (0x80 - 'z' - 1);
  const std::uint64_t letters = (pastSmallA ^ pastSmallZ) & (kOnes * 0x80);
  return w ^ (letters >> 2);
}
static_assert(UpperAsciiWord(0x7B7A61604041205Aull) == 0x7B5A41604041205Aull);

// Upper-cases text's first bytes in place, eight at a time, as far as they are ASCII; returns
// how many were.
std::size_t UpperAsciiPrefix(std::string& text) noexcept {
  std::size_t pos = 0;
  for (; pos + 8 <= text.size(); pos += 8) {
    std::uint64_t w;
    std::memcpy(&w, text.data() + pos, 8);
    if ((w & 0x8080808080808080ull) != 0) break;
    w = UpperAsciiWord(w);
    std::memcpy(text.data() + pos, &w, 8);
  }
  for (; pos < text.size() && static_cast<unsigned char>(text[pos]) < 0x80; ++pos) {
    const char c = text[pos];
    if (c >= 'a' && c <= 'z') text[pos] = static_cast<char>(c - 0x20);
  }
  return pos;
}

}  // namespace

std::string UpperText(std::string_view text) {
  // Most sources are ASCII throughout: copied, then folded in place a word at a time. From the
  // first other byte on, the text is folded a character at a time, since the upper case of a
  // character may take more or fewer bytes.
  std::string out(text);
  std::size_t pos = UpperAsciiPrefix(out);
  if (pos == text.size()) return out;
  out.resize(pos);
  while (pos < text.size()) {
    // A run of ASCII, most of any source, is folded in one go.
    std::size_t end = pos;
    while (end < text.size() && static_cast<unsigned char>(text[end]) < 0x80) ++end;
    if (end > pos) {
      const std::size_t at = out.size();
      out.resize(at + (end - pos));
      char* to = out.data() + at;
      for (std::size_t i = pos; i < end; ++i) {
        const char c = text[i];
        *to++ = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 0x20) : c;
      }
      pos = end;
      continue;
    }
    const std::size_t len = CharLength(text, pos);
    if (len == 1) {  // not UTF-8: kept as it is
      out.push_back(text[pos]);
    } else {
      const char32_t c = DecodeChar(text, pos);
      const char32_t u = UpperChar(c);
      if (u == c) {
        out.append(text.substr(pos, len));
      } else {
        AppendUtf8(out, u);
      }
    }
    pos += len;
  }
  return out;
}

int RegisterKeyCollation(sqlite3* db) noexcept {
  return sqlite3_create_collation_v2(db, kKeyCollation, SQLITE_UTF8, nullptr, &CollateCallback,
                                     nullptr);
}

}  // namespace zyn
