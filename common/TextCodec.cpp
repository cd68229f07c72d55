// Character boundaries and conversions for byte text that may be UTF-8 or Windows-1252.
#include "TextCodec.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace zyn {

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F.
constexpr char32_t kHigh1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

inline bool IsContinuation(unsigned char b) noexcept {
  return (b & 0xC0) == 0x80;
}

// Length of the valid UTF-8 sequence at pos, or 0 when there is none.
std::size_t SequenceLength(std::string_view text, std::size_t pos) noexcept {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data()) + pos;
  const std::size_t left = text.size() - pos;
  const unsigned char b0 = p[0];
  if (b0 < 0x80) return 1;
  if (b0 < 0xC2 || b0 > 0xF4) return 0;  // continuation, overlong lead or beyond U+10FFFF
  if (b0 < 0xE0) return (left >= 2 && IsContinuation(p[1])) ? 2 : 0;
  if (b0 < 0xF0) {
    if (left < 3 || !IsContinuation(p[1]) || !IsContinuation(p[2])) return 0;
    if (b0 == 0xE0 && p[1] < 0xA0) return 0;   // overlong
    if (b0 == 0xED && p[1] >= 0xA0) return 0;  // surrogate
    return 3;
  }
  if (left < 4 || !IsContinuation(p[1]) || !IsContinuation(p[2]) || !IsContinuation(p[3])) return 0;
  if (b0 == 0xF0 && p[1] < 0x90) return 0;   // overlong
  if (b0 == 0xF4 && p[1] >= 0x90) return 0;  // beyond U+10FFFF
  return 4;
}

// Bytes from pos that are ASCII, looked at eight at a time: most text is, and each of its
// bytes is a character of its own.
std::size_t AsciiRun(std::string_view text, std::size_t pos) noexcept {
  const std::size_t start = pos;
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  while (pos + 8 <= text.size()) {
    std::uint64_t block;
    std::memcpy(&block, text.data() + pos, 8);
    if ((block & kHighBits) != 0) break;
    pos += 8;
  }
  while (pos < text.size() && static_cast<unsigned char>(text[pos]) < 0x80) ++pos;
  return pos - start;
}

}  // namespace

std::size_t CharLength(std::string_view text, std::size_t pos) noexcept {
  const std::size_t n = SequenceLength(text, pos);
  return n == 0 ? 1 : n;
}

std::size_t NextCharBoundary(std::string_view text, std::size_t pos) noexcept {
  if (pos >= text.size()) return text.size();
  return pos + CharLength(text, pos);
}

std::size_t PrevCharBoundary(std::string_view text, std::size_t pos) noexcept {
  if (pos == 0) return 0;
  if (pos > text.size()) pos = text.size();
  // The nearest boundary at or before pos - 1 starts the character that holds that byte.
  // A character is at most 4 bytes, so when none of the three bytes above is a boundary
  // the fourth is the lead of a 4-byte sequence (or the start of the text).
  const std::size_t lowest = pos >= 4 ? pos - 4 : 0;
  for (std::size_t start = pos - 1; start > lowest; --start)
    if (IsCharBoundary(text, start)) return start;
  return lowest;
}

bool IsCharBoundary(std::string_view text, std::size_t pos) noexcept {
  if (pos == 0 || pos >= text.size()) return pos <= text.size();
  const auto b = static_cast<unsigned char>(text[pos]);
  if (!IsContinuation(b)) return true;
  // A continuation byte starts a character unless a valid sequence that covers it begins
  // at one of the three bytes before it.
  const std::size_t lowest = pos >= 3 ? pos - 3 : 0;
  for (std::size_t start = pos; start-- > lowest;) {
    const auto lead = static_cast<unsigned char>(text[start]);
    if (IsContinuation(lead)) continue;
    return !(SequenceLength(text, start) > pos - start);
  }
  return true;
}

char32_t DecodeChar(std::string_view text, std::size_t pos) noexcept {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data()) + pos;
  switch (SequenceLength(text, pos)) {
    case 1: return p[0];
    case 2: return (char32_t(p[0] & 0x1F) << 6) | (p[1] & 0x3F);
    case 3: return (char32_t(p[0] & 0x0F) << 12) | (char32_t(p[1] & 0x3F) << 6) | (p[2] & 0x3F);
    case 4:
      return (char32_t(p[0] & 0x07) << 18) | (char32_t(p[1] & 0x3F) << 12) |
             (char32_t(p[2] & 0x3F) << 6) | (p[3] & 0x3F);
    default: return Windows1252ToUnicode(p[0]);
  }
}

std::size_t CharCount(std::string_view text) noexcept {
  std::size_t count = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t ascii = AsciiRun(text, pos);
    pos += ascii;
    count += ascii;
    if (pos < text.size()) {
      pos += CharLength(text, pos);
      ++count;
    }
  }
  return count;
}

std::size_t CharToByte(std::string_view text, std::size_t charIndex) noexcept {
  std::size_t pos = 0;
  while (charIndex > 0 && pos < text.size()) {
    const std::size_t ascii = std::min(AsciiRun(text, pos), charIndex);
    pos += ascii;
    charIndex -= ascii;
    if (charIndex > 0 && pos < text.size()) {
      pos += CharLength(text, pos);
      --charIndex;
    }
  }
  return pos;
}

char32_t Windows1252ToUnicode(unsigned char byte) noexcept {
  if (byte >= 0x80 && byte < 0xA0) return kHigh1252[byte - 0x80];
  return byte;
}

int UnicodeToWindows1252(char32_t ch) noexcept {
  if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF)) return static_cast<int>(ch);
  for (int i = 0; i < 32; ++i)
    if (kHigh1252[i] == ch) return 0x80 + i;
  return -1;
}

void AppendUtf8(std::string& out, char32_t ch) {
  if ((ch >= 0xD800 && ch <= 0xDFFF) || ch > 0x10FFFF) ch = 0xFFFD;
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

std::string DecodeToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t pos = 0; pos < bytes.size();) {
    const std::size_t n = SequenceLength(bytes, pos);
    if (n != 0) {
      out.append(bytes.substr(pos, n));
      pos += n;
    } else {
      AppendUtf8(out, Windows1252ToUnicode(static_cast<unsigned char>(bytes[pos])));
      ++pos;
    }
  }
  return out;
}

std::u32string DecodeToUnicode(std::string_view bytes) {
  std::u32string out;
  out.reserve(bytes.size());
  for (std::size_t pos = 0; pos < bytes.size(); pos += CharLength(bytes, pos))
    out += DecodeChar(bytes, pos);
  return out;
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t ch : text) AppendUtf8(out, ch);
  return out;
}

bool IsValidUtf8(std::string_view bytes) noexcept {
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    // Runs of ASCII, which most text is, pass eight bytes at a time; a piece that holds
    // another byte is looked at character by character.
    if (bytes.size() - pos >= 8) {
      std::uint64_t word;
      std::memcpy(&word, bytes.data() + pos, 8);
      if ((word & 0x8080808080808080ULL) == 0) {
        pos += 8;
        continue;
      }
    }
    const std::size_t stop = std::min(bytes.size(), pos + 8);
    while (pos < stop) {
      const std::size_t n = SequenceLength(bytes, pos);
      if (n == 0) return false;
      pos += n;
    }
  }
  return true;
}

int CharDisplayWidth(char32_t ch) noexcept {
  // The East Asian Wide and Fullwidth blocks, kept to whole ranges so the rule stays readable.
  struct Range {
    char32_t first, last;
  };
  static constexpr Range kWide[] = {
      {0x1100, 0x115F},   {0x2E80, 0x303E},   {0x3041, 0x33FF},   {0x3400, 0x4DBF},
      {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},   {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},
      {0xFE30, 0xFE4F},   {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},   {0x1F300, 0x1F64F},
      {0x1F900, 0x1F9FF}, {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
  };
  if (ch < 0x1100) return 1;
  for (const Range& r : kWide)
    if (ch >= r.first && ch <= r.last) return 2;
  return 1;
}

std::size_t DisplayWidth(std::string_view text) noexcept {
  std::size_t width = 0;
  for (std::size_t pos = 0; pos < text.size(); pos += CharLength(text, pos))
    width += static_cast<std::size_t>(CharDisplayWidth(DecodeChar(text, pos)));
  return width;
}

void AppendUtf16(std::string& out, char32_t ch, bool bigEndian) {
  if ((ch >= 0xD800 && ch <= 0xDFFF) || ch > 0x10FFFF) ch = 0xFFFD;
  const auto unit = [&out, bigEndian](char32_t u) {
    const auto high = static_cast<char>(u >> 8);
    const auto low = static_cast<char>(u & 0xFF);
    out += bigEndian ? high : low;
    out += bigEndian ? low : high;
  };
  if (ch < 0x10000) {
    unit(ch);
    return;
  }
  ch -= 0x10000;
  unit(0xD800 + (ch >> 10));
  unit(0xDC00 + (ch & 0x3FF));
}

void TUtf16ToUtf8::Feed(std::string_view bytes, std::string& out) {
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (pendingByte_ < 0) {
      pendingByte_ = byte;
      continue;
    }
    const auto first = static_cast<unsigned>(pendingByte_);
    pendingByte_ = -1;
    Unit(static_cast<char16_t>(bigEndian_ ? (first << 8) | byte : (byte << 8) | first), out);
  }
}

void TUtf16ToUtf8::Unit(char16_t unit, std::string& out) {
  const bool high = unit >= 0xD800 && unit <= 0xDBFF;
  const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
  if (highSurrogate_ != 0) {
    const char16_t first = std::exchange(highSurrogate_, 0);
    if (low) {
      AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(first) - 0xD800) << 10) +
                          (static_cast<char32_t>(unit) - 0xDC00));
      return;
    }
    AppendUtf8(out, 0xFFFD);
    ++replaced_;
  }
  if (high) {
    highSurrogate_ = unit;
    return;
  }
  if (low) ++replaced_;
  AppendUtf8(out, low ? 0xFFFD : unit);
}

void TUtf16ToUtf8::Finish(std::string& out) {
  for (const bool cut : {highSurrogate_ != 0, pendingByte_ >= 0}) {
    if (!cut) continue;
    AppendUtf8(out, 0xFFFD);
    ++replaced_;
  }
  highSurrogate_ = 0;
  pendingByte_ = -1;
}

}  // namespace zyn
