// Deciding a file's encoding and turning characters into bytes of a text's encoding.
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

// What becomes of a character the encoding has no byte for.
enum TUnheld : std::uint8_t { uhRefuse, uhKeepUtf8 };

std::optional<std::string> Encode(std::string_view text, TTextEncoding encoding, TUnheld unheld,
                                  char32_t* refused) {
  // ASCII, and a byte that is a character of its own, are the same byte in both encodings.
  if (encoding == teUtf8 || FirstHighByte(text) == text.size()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t n = CharLength(text, at);
    const int byte =
        n == 1 ? static_cast<unsigned char>(text[at]) : UnicodeToWindows1252(DecodeChar(text, at));
    if (byte >= 0) {
      out += static_cast<char>(byte);
    } else if (unheld == uhKeepUtf8) {
      out.append(text, at, n);
    } else {
      if (refused) *refused = DecodeChar(text, at);
      return std::nullopt;
    }
    at += n;
  }
  return out;
}

}  // namespace

const char* TextEncodingName(TTextEncoding encoding) noexcept {
  return encoding == teWindows1252 ? "Windows-1252" : "UTF-8";
}

std::optional<TTextEncoding> EncodingOf(std::string_view line) noexcept {
  const std::size_t at = FirstHighByte(line);
  if (at == line.size()) return std::nullopt;
  return CharLength(line, at) > 1 ? teUtf8 : teWindows1252;
}

std::optional<std::string> EncodeText(std::string_view text, TTextEncoding encoding,
                                      char32_t* refused) {
  return Encode(text, encoding, uhRefuse, refused);
}

std::string SearchBytes(std::string_view text, TTextEncoding encoding) {
  return *Encode(text, encoding, uhKeepUtf8, nullptr);
}

}  // namespace zyn
