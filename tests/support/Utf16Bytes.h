// Text as the bytes of a UTF-16 file, for tests of what reads such files.
#pragma once

#include <string>
#include <string_view>

namespace zyn::test {

// The code units of text in little- or big-endian order, after the byte order mark if asked.
inline std::string Utf16Bytes(std::u16string_view text, bool bigEndian, bool byteOrderMark = true) {
  std::string bytes;
  auto unit = [&](char16_t u) {
    const char low = static_cast<char>(u & 0xFF);
    const char high = static_cast<char>(u >> 8);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  };
  if (byteOrderMark) unit(0xFEFF);
  for (const char16_t u : text) unit(u);
  return bytes;
}

}  // namespace zyn::test
