// The folding tables: one for a byte read as a character of its own, one for the code points
// of two-byte UTF-8 sequences, where every script folded here lies.
#include "editor/engine/CaseFold.h"

#include "common/TextCodec.h"

#include <array>
#include <cstdint>

namespace zyn {

namespace {

struct TFoldTables {
  std::array<unsigned char, 256> Single{};
  std::array<std::uint16_t, 0x800> TwoByte{};

  constexpr TFoldTables() {
    for (int b = 0; b < 256; ++b) Single[b] = static_cast<unsigned char>(b);
    for (int b = 'a'; b <= 'z'; ++b) Single[b] = static_cast<unsigned char>(b - 32);
    // Windows-1252: the Latin-1 block less the division sign, and s, oe, z with caron, y
    // with diaeresis, whose capitals lie in 0x80 .. 0x9F.
    for (int b = 0xE0; b <= 0xFE; ++b)
      if (b != 0xF7) Single[b] = static_cast<unsigned char>(b - 0x20);
    Single[0x9A] = 0x8A;
    Single[0x9C] = 0x8C;
    Single[0x9E] = 0x8E;
    Single[0xFF] = 0x9F;

    for (int cp = 0; cp < 0x800; ++cp) TwoByte[cp] = static_cast<std::uint16_t>(cp);
    const auto shift = [this](int from, int to, int by) {
      for (int cp = from; cp <= to; ++cp) TwoByte[cp] = static_cast<std::uint16_t>(cp - by);
    };
    // Pairs of a capital and the small letter just after it.
    const auto pairs = [this](int from, int to) {
      for (int cp = from; cp + 1 <= to; cp += 2) TwoByte[cp + 1] = static_cast<std::uint16_t>(cp);
    };
    // Latin-1 Supplement.
    shift(0xE0, 0xFE, 0x20);
    TwoByte[0xF7] = 0xF7;
    TwoByte[0xFF] = 0x178;
    // Latin Extended-A, around the dotless i, kra, n preceded by apostrophe and long s.
    pairs(0x100, 0x12F);
    pairs(0x132, 0x137);
    pairs(0x139, 0x148);
    pairs(0x14A, 0x177);
    pairs(0x179, 0x17E);
    // Greek: the letters with tonos, the final sigma.
    shift(0x3B1, 0x3CB, 0x20);
    TwoByte[0x3C2] = 0x3A3;
    TwoByte[0x3AC] = 0x386;
    shift(0x3AD, 0x3AF, 0x25);
    TwoByte[0x3CC] = 0x38C;
    shift(0x3CD, 0x3CE, 0x3F);
    // Cyrillic.
    shift(0x430, 0x44F, 0x20);
    shift(0x450, 0x45F, 0x50);
    pairs(0x460, 0x481);
    pairs(0x48A, 0x4BF);
    pairs(0x4C1, 0x4CE);
    TwoByte[0x4CF] = 0x4C0;
    pairs(0x4D0, 0x4FF);
  }
};

constexpr TFoldTables Tables;

// Folds the character of length bytes at c in place.
void FoldChar(unsigned char* c, std::size_t length) noexcept {
  if (length == 1) {
    c[0] = Tables.Single[c[0]];
  } else if (length == 2) {
    const unsigned cp = ((c[0] & 0x1Fu) << 6) | (c[1] & 0x3Fu);
    const unsigned folded = Tables.TwoByte[cp];
    c[0] = static_cast<unsigned char>(0xC0u | (folded >> 6));
    c[1] = static_cast<unsigned char>(0x80u | (folded & 0x3Fu));
  }
}

}  // namespace

void FoldCase(char* bytes, std::size_t length) noexcept {
  const std::string_view text(bytes, length);
  for (std::size_t i = 0; i < length;) {
    const std::size_t n = zyn::CharLength(text, i);
    FoldChar(reinterpret_cast<unsigned char*>(bytes + i), n);
    i += n;
  }
}

bool SameFolded(std::string_view a, std::string_view b) noexcept {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size();) {
    const std::size_t n = zyn::CharLength(a, i);
    if (zyn::CharLength(b, i) != n) return false;
    unsigned char x[4];
    unsigned char y[4];
    for (std::size_t k = 0; k < n; ++k) {
      x[k] = static_cast<unsigned char>(a[i + k]);
      y[k] = static_cast<unsigned char>(b[i + k]);
    }
    FoldChar(x, n);
    FoldChar(y, n);
    for (std::size_t k = 0; k < n; ++k)
      if (x[k] != y[k]) return false;
    i += n;
  }
  return true;
}

}  // namespace zyn
