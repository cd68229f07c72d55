// Default and user-set substitutes for the Windows programs of the suite's command lines.
#include "ProgramMap.h"

// Narrow strings only: the file is read as bytes and names are ASCII.
#define SI_NO_CONVERSION
#include <SimpleIni.h>

#include <cstdlib>

namespace zyn {

namespace {

char AsciiUpper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

std::string TProgramMap::Key(std::string_view programName) {
  std::string key;
  key.reserve(programName.size());
  for (char c : programName) key += AsciiUpper(c);
  if (key.size() > 4 && key.ends_with(".EXE")) key.resize(key.size() - 4);
  return key;
}

TProgramMap TProgramMap::Defaults() {
  TProgramMap map;
  map.Set("NOTEPAD", {"gnome-text-editor", "gedit", "kwrite", "kate", "mousepad", "pluma", "xed",
                      "featherpad", "leafpad", "ZynEdit"});
  map.Set("WINHLP32", {"ZynHelp"});
  return map;
}

std::string TProgramMap::UserSettingsPath() {
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
    return std::string(config) + "/zyn/programs.ini";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.config/zyn/programs.ini";
  return {};
}

void TProgramMap::LoadOverrides(const std::string& iniPath) {
  if (iniPath.empty()) return;
  CSimpleIniA ini;
  ini.SetUnicode(true);
  if (ini.LoadFile(iniPath.c_str()) < 0) return;
  CSimpleIniA::TNamesDepend keys;
  ini.GetAllKeys("Programs", keys);
  for (const auto& entry : keys) {
    const char* value = ini.GetValue("Programs", entry.pItem, "");
    if (value == nullptr || *value == '\0')
      entries_.erase(Key(entry.pItem));
    else
      Set(entry.pItem, {value});
  }
}

void TProgramMap::Set(std::string_view programName, std::vector<std::string> commandLines) {
  entries_[Key(programName)] = std::move(commandLines);
}

const std::vector<std::string>* TProgramMap::Find(std::string_view programName) const {
  const auto it = entries_.find(Key(programName));
  return it == entries_.end() ? nullptr : &it->second;
}

}  // namespace zyn
