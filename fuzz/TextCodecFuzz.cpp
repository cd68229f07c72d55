// The text decoder: bytes read as characters agree with a plain decoder (a shortest-form UTF-8
// sequence of a scalar value is one character, any other byte one Windows-1252 character), and
// the character-position functions agree with that one reading.
#include <vector>

#include "common/TextCodec.h"
#include "fuzz/FuzzCheck.h"

using namespace zyn;
using zyn::fuzz::Check;

namespace {

// One character as the model reads it. Entries follow one another without gaps, each start being
// the previous start plus its length.
struct TModelChar {
  std::size_t start;
  std::size_t length;
  char32_t value;
};

std::vector<TModelChar> ModelDecode(std::string_view s) {
  std::vector<TModelChar> out;
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    // Continuation bytes 0x80 to 0xBF cannot lead. 0xC0 and 0xC1 could only lead overlong forms,
    // and 0xF5 upward would exceed 0x10FFFF, so these get length 0 and fall back to one byte.
    std::size_t n = b < 0x80                 ? 1
                    : b >= 0xC2 && b <= 0xDF ? 2
                    : b >= 0xE0 && b <= 0xEF ? 3
                    : b >= 0xF0 && b <= 0xF4 ? 4
                                             : 0;
    char32_t v = n == 1 ? b : n == 2 ? b & 0x1F : n == 3 ? b & 0x0F : b & 0x07;
    // The size test also keeps the loop below from reading past the end when a sequence is cut
    // short.
    bool ok = n > 0 && i + n <= s.size();
    for (std::size_t k = 1; ok && k < n; ++k) {
      const auto c = static_cast<unsigned char>(s[i + k]);
      ok = (c & 0xC0) == 0x80;
      v = (v << 6) | (c & 0x3F);
    }
    // The least value refuses overlong forms: E0 80 80 has the right shape but gives 0, below
    // 0x800. ED A0 80 gives 0xD800 and fails as a surrogate.
    const char32_t least = n == 2 ? 0x80 : n == 3 ? 0x800 : n == 4 ? 0x10000 : 0;
    ok = ok && v >= least && v <= 0x10FFFF && !(v >= 0xD800 && v <= 0xDFFF);
    if (!ok) {
      // Just the lead byte is consumed, so the bytes after it are read afresh: E2 82 41 becomes
      // three characters, the last being "A".
      out.push_back({i, 1, Windows1252ToUnicode(b)});
      ++i;
    } else {
      out.push_back({i, n, v});
      i += n;
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  const std::string_view bytes = zyn::fuzz::AsText(data, size);
  const std::vector<TModelChar> model = ModelDecode(bytes);
  const std::u32string chars = DecodeToUnicode(bytes);
  Check(chars.size() == model.size(), "as many characters as the model", bytes);
  Check(CharCount(bytes) == model.size(), "CharCount", bytes);
  // One entry more than there are bytes, since the end counts as a boundary, even of empty input.
  std::vector<bool> boundary(size + 1, false);
  boundary[size] = true;
  for (std::size_t k = 0; k < model.size(); ++k) {
    const TModelChar& m = model[k];
    boundary[m.start] = true;
    // Indexing chars by k relies on the size check above, which aborts on a mismatch.
    Check(chars[k] == m.value, "each character as the model reads it", bytes);
    Check(CharLength(bytes, m.start) == m.length, "CharLength", bytes);
    Check(DecodeChar(bytes, m.start) == m.value, "DecodeChar", bytes);
    Check(NextCharBoundary(bytes, m.start) == m.start + m.length, "NextCharBoundary", bytes);
    Check(PrevCharBoundary(bytes, m.start + m.length) == m.start, "PrevCharBoundary", bytes);
    Check(CharToByte(bytes, k) == m.start, "CharToByte", bytes);
  }
  Check(CharToByte(bytes, model.size()) == size, "CharToByte at the end", bytes);
  for (std::size_t pos = 0; pos <= size; ++pos)
    Check(IsCharBoundary(bytes, pos) == boundary[pos], "IsCharBoundary", bytes);
  const std::string utf8 = DecodeToUtf8(bytes);
  Check(IsValidUtf8(utf8), "the decoded text is valid UTF-8", bytes);
  Check(utf8 == EncodeUtf8(chars), "both decodings agree", bytes);
  const bool valid = IsValidUtf8(bytes);
  bool modelValid = true;
  // A one-byte character from 0x80 up can only come from the Windows-1252 fallback, so its
  // presence means invalid UTF-8.
  for (const TModelChar& m : model) modelValid = modelValid && (m.length > 1 || m.value < 0x80);
  Check(valid == modelValid, "IsValidUtf8 as the model", bytes);
  if (valid) Check(utf8 == bytes, "valid UTF-8 decodes to itself", bytes);
  Check(DecodeToUnicode(utf8) == chars, "decoding the decoded text changes nothing", bytes);
  for (const char32_t c : chars) {
    // Results below 0x80 are passed over. The euro sign 0x20AC gives 0x80, which must lead back to
    // 0x20AC.
    const int back = UnicodeToWindows1252(c);
    if (back >= 0x80)
      Check(Windows1252ToUnicode(static_cast<unsigned char>(back)) == c, "Windows-1252 both ways",
            bytes);
  }
  return 0;
}
