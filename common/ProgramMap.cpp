// Default and user-set substitutes for the Windows programs of the suite's command lines.
#include "ProgramMap.h"

#include <cstdlib>

#include "common/Ascii.h"
#include "common/IniFile.h"

namespace zyn {

std::string TProgramMap::Key(std::string_view programName) {
  std::string key = AsciiUpper(programName);
  // Upper case comes first, so that one comparison catches ".exe" in any case.
  if (key.size() > 4 && key.ends_with(".EXE")) key.resize(key.size() - 4);
  return key;
}

TProgramMap TProgramMap::Defaults() {
  TProgramMap map;
  // The order is the preference: TProgramLauncher::Start tries the list from the left and stops at
  // the first that starts.
  map.Set("NOTEPAD", {"gnome-text-editor", "gedit", "kwrite", "kate", "mousepad", "pluma", "xed",
                      "featherpad", "leafpad", "ZynEdit"});
  map.Set("WINHLP32", {"ZynHelp"});
  return map;
}

std::string TProgramMap::UserSettingsPath() {
  // A variable that is set but empty counts as unset. With neither usable the result is empty, and
  // LoadOverrides then does nothing.
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
    return std::string(config) + "/zyn/programs.ini";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.config/zyn/programs.ini";
  return {};
}

void TProgramMap::LoadOverrides(const std::string& iniPath) {
  if (iniPath.empty()) return;
  TIniFile ini(iniPath);
  if (!ini.Load()) return;
  for (const std::string& name : ini.Keys("Programs")) {
    const std::string value = ini.Get("Programs", name).value_or("");
    // Erasing makes Find return nullptr, so the program is looked for under its own name. A value
    // replaces the whole default list, leaving no other editor to fall back on.
    if (value.empty())
      entries_.erase(Key(name));
    else
      Set(name, {value});
  }
}

void TProgramMap::Set(std::string_view programName, std::vector<std::string> commandLines) {
  entries_[Key(programName)] = std::move(commandLines);
}

const std::vector<std::string>* TProgramMap::Find(std::string_view programName) const {
  const auto it = entries_.find(Key(programName));
  // The pointer refers into the map and holds only until that entry is erased.
  return it == entries_.end() ? nullptr : &it->second;
}

}  // namespace zyn
