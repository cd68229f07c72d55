// The check every fuzz target states its property with: on failure it prints the property and
// the input, then aborts, so that libFuzzer keeps the input as a finding.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace zyn::fuzz {

inline std::string Printable(std::string_view s) {
  std::string out;
  for (const char c : s) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b < 0x7F && c != '\\') {
      out += c;
    } else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", b);
      out += hex;
    }
  }
  return out;
}

inline void Check(bool holds, const char* property, std::string_view input,
                  std::string_view detail = {}) {
  if (holds) return;
  std::fprintf(stderr, "\nProperty does not hold: %s\n  input: \"%s\"\n", property,
               Printable(input).c_str());
  if (!detail.empty()) std::fprintf(stderr, "  detail: \"%s\"\n", Printable(detail).c_str());
  std::abort();
}

inline std::string_view AsText(const unsigned char* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace zyn::fuzz
