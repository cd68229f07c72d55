// Which Linux program stands for each Windows program the suite's command lines name.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace zyn {

// Maps a program name ("NOTEPAD.EXE", "winhlp32") to the command lines that may stand for it
// here, tried in order until one can be started. Names compare without ".EXE" and without
// regard to case. A command line may carry arguments of its own; the arguments of the
// original command line follow them.
class TProgramMap {
public:
  // The suite's defaults: Notepad is the first plain-text editor of the desktop that is
  // installed (our own editor as the last resort), the Windows help viewer is ours.
  [[nodiscard]] static TProgramMap Defaults();

  // Where a user's overrides live: $XDG_CONFIG_HOME/zyn/programs.ini (~/.config when unset).
  [[nodiscard]] static std::string UserSettingsPath();

  // Replaces entries by the keys of the [Programs] section of an INI file, one command
  // line per key ("NOTEPAD=kate --new"). A missing or unreadable file changes nothing;
  // an empty value removes the entry. Of keys written twice the first counts.
  void LoadOverrides(const std::string& iniPath);

  void Set(std::string_view programName, std::vector<std::string> commandLines);

  // The command lines that stand for programName, or nullptr when it is not mapped.
  [[nodiscard]] const std::vector<std::string>* Find(std::string_view programName) const;

  // "notepad.exe" -> "NOTEPAD": the form names are compared in.
  [[nodiscard]] static std::string Key(std::string_view programName);

private:
  std::map<std::string, std::vector<std::string>> entries_;
};

}  // namespace zyn
