// A settings file read and written by section and key. Every line of the file is kept as it
// was (comments, odd lines, duplicate keys, the missing last line end); only the line of a
// key that is set changes, and a new key goes at the end of its section. Used for the Script
// Manager's SCRIPTS.INI and for the map of substitute programs.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zyn {

// Section and key names compare without regard to ASCII case, as on Windows; with duplicate
// keys the first one counts.
class TIniFile {
public:
  TIniFile() = default;
  explicit TIniFile(std::string path) : path_(std::move(path)) {}

  // Reads the file; a missing file is an empty one. Returns false only on a read error.
  bool Load();
  // Writes the file whole: to a new file beside it, then renamed over it. False on failure,
  // with the old file untouched.
  bool Save() const;
  void Parse(std::string_view text);
  [[nodiscard]] std::string Text() const;

  [[nodiscard]] std::optional<std::string> Get(std::string_view section,
                                               std::string_view key) const;
  void Set(std::string_view section, std::string_view key, std::string_view value);
  // Removes the first occurrence of the key; false when there was none.
  bool Remove(std::string_view section, std::string_view key);
  // The keys of a section in file order, each name once (as first written), in every part of
  // the file that opens the section.
  [[nodiscard]] std::vector<std::string> Keys(std::string_view section) const;

  [[nodiscard]] const std::string& Path() const noexcept { return path_; }

private:
  struct TLine {
    std::string text;  // without the line end
    std::string end;   // "\r\n", "\n" or "" for a last line without one
  };
  [[nodiscard]] int FindSection(std::string_view section) const;  // line index or -1
  [[nodiscard]] int FindKey(std::string_view section, std::string_view key) const;
  [[nodiscard]] std::string NewLineEnd() const;

  std::string path_;
  std::string bom_;  // a UTF-8 byte order mark before the first line, kept as it was
  std::vector<TLine> lines_;
};

}  // namespace zyn
