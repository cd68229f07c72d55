// The settings file layer: lines kept verbatim, edits in place.
#include "common/IniFile.h"

#include "common/FileReplacement.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/Ascii.h"

namespace zyn {

namespace {

// Keeps a settings file as an ordered list of lines, each with its own line end, plus the optional
// byte order mark, so that Text() gives back exactly the bytes Parse() took in. Lookups keep no
// index: each one walks the lines and tracks the current section by its heading. Set() and
// Remove() change only the list in memory, and nothing reaches the disk until Save() is called.
// Load() and Parse() drop whatever was held before, unsaved edits included.
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// The section a line opens ("[name]"), or nullopt.
std::optional<std::string_view> SectionOf(std::string_view line) {
  line = TrimAscii(line);
  if (line.size() < 2 || line.front() != '[') return std::nullopt;
  // The first ']' ends the name and the rest of the line is ignored, so "[ Fonts ] ; note" opens
  // "Fonts".
  const auto close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return TrimAscii(line.substr(1, close - 1));
}

// The key of a "key=value" line, or nullopt (comments and odd lines have none).
std::optional<std::string_view> KeyOf(std::string_view line) {
  const std::string_view t = TrimAscii(line);
  if (t.empty() || t.front() == ';' || t.front() == '#' || t.front() == '[') return std::nullopt;
  // Only the first '=' separates, so "a=b=c" has the key "a"; a line such as "=x" has an empty
  // key.
  const auto eq = line.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  return TrimAscii(line.substr(0, eq));
}

}  // namespace

bool TIniFile::Load() {
  lines_.clear();
  bom_.clear();
  std::ifstream in(path_, std::ios::binary);
  // The lines are already cleared, so a missing file leaves an empty object and counts as success,
  // while a file that exists but does not open is a failure.
  if (!in) return !std::filesystem::exists(path_);
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return false;
  Parse(text.str());
  return true;
}

void TIniFile::Parse(std::string_view text) {
  lines_.clear();
  bom_.clear();
  if (text.starts_with(kBom)) {
    bom_ = kBom;
    text.remove_prefix(kBom.size());
  }
  std::size_t pos = 0;
  while (pos < text.size()) {
    const auto nl = text.find('\n', pos);
    // Only a last line without '\n' gets here. For "a=1\r\nb=2" the first pass stores "a=1" with
    // "\r\n" and moves pos to 5; the second stores "b=2" with an empty end. Text that ends in '\n'
    // adds no extra empty line.
    if (nl == std::string_view::npos) {
      lines_.push_back({std::string(text.substr(pos)), ""});
      break;
    }
    std::string_view body = text.substr(pos, nl - pos);
    const bool crlf = !body.empty() && body.back() == '\r';
    if (crlf) body.remove_suffix(1);
    lines_.push_back({std::string(body), crlf ? "\r\n" : "\n"});
    pos = nl + 1;
  }
}

std::string TIniFile::Text() const {
  std::string out = bom_;
  for (const auto& l : lines_) out += l.text + l.end;
  return out;
}

bool TIniFile::Save() const {
  // Replaced whole, never written through a link planted at the temporary file's name.
  TFileReplacement out(DefaultFileSystem(), path_, rlReplaceLink);
  const std::string text = Text();
  int error = out.Begin();
  if (error == 0) error = out.Write(text.data(), text.size());
  // Each step runs only if the one before it returned 0, so a text that was not fully written is
  // never committed.
  if (error == 0) error = out.Commit();
  return error == 0;
}

int TIniFile::FindSection(std::string_view section) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (auto s = SectionOf(lines_[i].text); s && EqualsIgnoringAsciiCase(*s, section))
      return static_cast<int>(i);
  }
  return -1;
}

int TIniFile::FindKey(std::string_view section, std::string_view key) const {
  bool inSection = false;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (auto s = SectionOf(lines_[i].text)) {
      // Set anew at every heading, so a section opened twice is searched in both parts. Lines
      // above the first heading belong to no section and are never found.
      inSection = EqualsIgnoringAsciiCase(*s, section);
      continue;
    }
    if (!inSection) continue;
    if (auto k = KeyOf(lines_[i].text); k && EqualsIgnoringAsciiCase(*k, key))
      return static_cast<int>(i);
  }
  return -1;
}

std::optional<std::string> TIniFile::Get(std::string_view section, std::string_view key) const {
  const int i = FindKey(section, key);
  if (i < 0) return std::nullopt;
  const std::string& line = lines_[static_cast<std::size_t>(i)].text;
  // FindKey() returns only lines that KeyOf() accepted, so the '=' is there. "Name = a=b" gives
  // "a=b", and a key with nothing after '=' gives an empty string, not nullopt.
  return std::string(TrimAscii(std::string_view(line).substr(line.find('=') + 1)));
}

std::string TIniFile::NewLineEnd() const {
  for (const auto& l : lines_) {
    if (!l.end.empty()) return l.end;
  }
  return "\r\n";
}

void TIniFile::Set(std::string_view section, std::string_view key, std::string_view value) {
  const std::string line = std::string(key) + "=" + std::string(value);
  if (const int i = FindKey(section, key); i >= 0) {
    // Key spelling and spacing become the caller's; the line end is stored apart and stays.
    lines_[static_cast<std::size_t>(i)].text = line;
    return;
  }
  const std::string end = NewLineEnd();
  int s = FindSection(section);
  if (s < 0) {
    // Without an end on the old last line, the new heading would be glued onto it.
    if (!lines_.empty() && lines_.back().end.empty()) lines_.back().end = end;
    lines_.push_back({"[" + std::string(section) + "]", end});
    lines_.push_back({line, end});
    return;
  }
  // After the section's last key (blank lines and comments at its end stay after the new key).
  std::size_t at = static_cast<std::size_t>(s) + 1;
  for (std::size_t i = at; i < lines_.size() && !SectionOf(lines_[i].text); ++i) {
    // Moves past each line that is not blank, comments included. With "[A]", "x=1", "", "[B]" it
    // stops at 2, so the new key lands between "x=1" and the blank line.
    if (!TrimAscii(lines_[i].text).empty()) at = i + 1;
  }
  if (at == lines_.size() && !lines_.empty() && lines_.back().end.empty()) lines_.back().end = end;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), {line, end});
}

std::vector<std::string> TIniFile::Keys(std::string_view section) const {
  std::vector<std::string> keys;
  bool inSection = false;
  for (const auto& line : lines_) {
    if (auto s = SectionOf(line.text)) {
      inSection = EqualsIgnoringAsciiCase(*s, section);
      continue;
    }
    if (!inSection) continue;
    const auto k = KeyOf(line.text);
    if (!k) continue;
    bool seen = false;
    for (const auto& known : keys) seen = seen || EqualsIgnoringAsciiCase(known, *k);
    if (!seen) keys.emplace_back(*k);
  }
  return keys;
}

bool TIniFile::Remove(std::string_view section, std::string_view key) {
  const int i = FindKey(section, key);
  if (i < 0) return false;
  // The line goes together with its end; a later duplicate of the key, if there is one, is what
  // Get() finds from now on.
  lines_.erase(lines_.begin() + i);
  return true;
}

}  // namespace zyn
