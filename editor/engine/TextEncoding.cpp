// Deciding a file's encoding and turning characters into the bytes of an encoding.
#include "editor/engine/TextEncoding.h"

#include "common/TextCodec.h"

namespace zyn {

namespace {

// Offset of the first byte beyond ASCII, or text.size(). Most lines are ASCII through, and
// every line of an ASCII file is looked at as it is read: the bytes are taken in blocks that
// the compiler can test many at a time.
std::size_t FirstHighByte(std::string_view text) noexcept {
  constexpr std::size_t Block = 32;
  std::size_t at = 0;
  for (; at + Block <= text.size(); at += Block) {
    unsigned char any = 0;
    for (std::size_t k = 0; k < Block; ++k) any |= static_cast<unsigned char>(text[at + k]);
    if (any & 0x80) break;
  }
  while (at < text.size() && static_cast<unsigned char>(text[at]) < 0x80) ++at;
  return at;
}

// The single byte of ch in a one-byte encoding, or -1.
int SingleByte(char32_t ch, TTextEncoding encoding) noexcept {
  if (encoding == teLatin1) return ch <= 0xFF ? static_cast<int>(ch) : -1;
  return UnicodeToWindows1252(ch);
}

// What becomes of a character the encoding has no form for.
enum TUnheld : std::uint8_t { uhRefuse, uhKeepUtf8 };

// Text read by the editor's rule, as the bytes of a file in the encoding.
std::optional<std::string> Encode(std::string_view text, TTextEncoding encoding, TUnheld unheld,
                                  char32_t* refused) {
  if (encoding == teUtf8) return DecodeToUtf8(text);
  // ASCII is the same bytes in every encoding but UTF-16.
  const bool utf16 = encoding == teUtf16Le || encoding == teUtf16Be;
  if (!utf16 && FirstHighByte(text) == text.size()) return std::string(text);
  std::string out;
  out.reserve(utf16 ? 2 * text.size() : text.size());
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t n = CharLength(text, at);
    const char32_t ch = n == 1 && static_cast<unsigned char>(text[at]) < 0x80
                            ? static_cast<char32_t>(text[at])
                            : DecodeChar(text, at);
    const int byte = utf16 ? 0 : SingleByte(ch, encoding);
    if (utf16) {
      AppendUtf16(out, ch, encoding == teUtf16Be);
    } else if (byte >= 0) {
      out += static_cast<char>(byte);
    } else if (unheld == uhKeepUtf8) {
      out.append(text, at, n);
    } else {
      if (refused) *refused = ch;
      return std::nullopt;
    }
    at += n;
  }
  return out;
}

}  // namespace

const char* TextEncodingName(TTextEncoding encoding) noexcept {
  switch (encoding) {
    case teWindows1252: return "Windows-1252";
    case teLatin1: return "ISO-8859-1";
    case teUtf16Le: return "UTF-16LE";
    case teUtf16Be: return "UTF-16BE";
    case teUtf8: break;
  }
  return "UTF-8";
}

std::string_view ByteOrderMark(TTextEncoding encoding) noexcept {
  switch (encoding) {
    case teUtf8: return Utf8Bom;
    case teUtf16Le: return "\xFF\xFE";
    case teUtf16Be: return "\xFE\xFF";
    case teWindows1252:
    case teLatin1: break;
  }
  return {};
}

std::optional<TTextEncoding> EncodingOf(std::string_view line) noexcept {
  const std::size_t at = FirstHighByte(line);
  if (at == line.size()) return std::nullopt;
  return CharLength(line, at) > 1 ? teUtf8 : teWindows1252;
}

std::optional<std::string> EncodeText(std::string_view text, TTextEncoding encoding,
                                      char32_t* refused) {
  if (encoding == teWindows1252) return Encode(text, encoding, uhRefuse, refused);
  // The others hold UTF-8 (UTF-8 texts the bytes of the outside text as they are); ISO-8859-1
  // only the characters it has a byte for.
  if (encoding == teLatin1 && !Encode(text, encoding, uhRefuse, refused)) return std::nullopt;
  return encoding == teUtf8 ? std::string(text) : DecodeToUtf8(text);
}

std::string SearchBytes(std::string_view text, TTextEncoding encoding) {
  if (encoding != teWindows1252) return std::string(text);
  return *Encode(text, encoding, uhKeepUtf8, nullptr);
}

std::optional<std::string> FileBytes(std::string_view text, TTextEncoding held, TTextEncoding to,
                                     char32_t* refused) {
  if (held == to && !HeldAsUtf8(to)) return std::string(text);
  return Encode(text, to, uhRefuse, refused);
}

}  // namespace zyn
