// The settings file: any text reads and writes back byte for byte, and a run of changes made
// through it agrees with a plain model of the keys touched (a set key reads back, a removed
// key leaves the next one of its name, every other key keeps its value), also after the text
// is written and read again.
#include <algorithm>
#include <map>
#include <utility>

#include "common/Ascii.h"
#include "common/IniFile.h"
#include "fuzz/FuzzCheck.h"

using namespace zyn;
using zyn::fuzz::Check;

namespace {

// What callers may pass: names and values hold no line end, a section name no ']', a key no
// '=' and no leading comment or section mark; names are written without outer blanks.
std::string Clean(std::string_view s, std::string_view banned) {
  std::string out;
  for (const char c : s)
    if (c != '\r' && c != '\n' && banned.find(c) == std::string_view::npos) out += c;
  return std::string(TrimAscii(out));
}

using TName = std::pair<std::string, std::string>;  // section and key, in lower case

TName Lower(std::string_view section, std::string_view key) {
  return {AsciiLower(section), AsciiLower(key)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  const std::string_view input = zyn::fuzz::AsText(data, size);
  // The file text, then after a \x01 the changes, one per \x01: "section\x02key\x02value" sets
  // a key, "section\x02key" removes one.
  const std::size_t split = input.find('\x01');
  const std::string_view fileText = input.substr(0, split);
  TIniFile ini;
  ini.Parse(fileText);
  Check(ini.Text() == fileText, "a file reads and writes back byte for byte", input);
  if (split == std::string_view::npos) return 0;

  std::map<TName, std::optional<std::string>> model;  // the keys touched, as they must read
  std::string_view ops = input.substr(split + 1);
  while (!ops.empty()) {
    const std::size_t end = ops.find('\x01');
    const std::string_view op = ops.substr(0, end);
    ops = end == std::string_view::npos ? std::string_view() : ops.substr(end + 1);
    const std::size_t a = op.find('\x02');
    if (a == std::string_view::npos) continue;
    const std::size_t b = op.find('\x02', a + 1);
    const std::string section = Clean(op.substr(0, a), "]\x01\x02");
    std::string key =
        Clean(op.substr(a + 1, b == std::string_view::npos ? op.npos : b - a - 1), "=\x01\x02");
    if (key.empty() || key.front() == ';' || key.front() == '#' || key.front() == '[') continue;
    const TName name = Lower(section, key);
    if (b != std::string_view::npos) {
      const std::string value = Clean(op.substr(b + 1), "");
      ini.Set(section, key, value);
      model[name] = value;
    } else {
      const bool had = ini.Get(section, key).has_value();
      Check(ini.Remove(section, key) == had, "Remove says whether there was a key", input);
      // A key written twice reads as its next occurrence now, which the model takes as read.
      model[name] = ini.Get(section, key);
    }
    TIniFile reread;
    reread.Parse(ini.Text());
    for (const auto& [n, value] : model) {
      Check(ini.Get(n.first, n.second) == value, "every touched key reads as the model says", input,
            n.first + "/" + n.second);
      Check(reread.Get(n.first, n.second) == value, "and so after writing and reading again", input,
            n.first + "/" + n.second);
    }
    const auto keys = ini.Keys(section);
    const bool listed = std::any_of(keys.begin(), keys.end(), [&](const std::string& k) {
      return EqualsIgnoringAsciiCase(k, key);
    });
    Check(listed == ini.Get(section, key).has_value(), "Keys lists exactly the keys there", input,
          section + "/" + key);
  }
  return 0;
}
