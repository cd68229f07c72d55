// The settings file's sections and keys, read field by field.
#include "editor/app/ZynSettings.h"

#include "common/IniFile.h"
#include "editor/app/dialogs/InputRules.h"

#include <cstdlib>

namespace zyn {

namespace {

constexpr std::string_view kOptions = "Options";
constexpr std::string_view kFont = "Font";
constexpr std::string_view kWindow = "Window";

// The caller passes the field with its default already in it. Just the exact texts 1 and 0 change
// it; a missing key gives an empty optional, which equals neither, so that key and a text such as
// "yes" both leave the default standing.
void ReadBool(const TIniFile& file, std::string_view section, std::string_view key, bool& value) {
  const std::optional<std::string> text = file.Get(section, key);
  if (text == "1") value = true;
  if (text == "0") value = false;
}

// Leaves the value alone when the key is missing or ParseDecimal gives no number, so the caller's
// default survives. No range is checked here; a caller that needs one tests the result, as the
// font size does.
void ReadInt(const TIniFile& file, std::string_view section, std::string_view key,
             std::int32_t& value) {
  if (const std::optional<std::string> text = file.Get(section, key))
    if (const std::optional<std::int32_t> number = ParseDecimal(*text)) value = *number;
}

// The one table for both directions: WriteSettings stores these names and ReadSettings finds the
// type by comparing against them. Changing a name makes the value in existing files unknown, and
// they fall back to the default type.
std::string_view TabTypeName(TTabType type) {
  switch (type) {
    case ttReal: return "real";
    case ttSmart: return "smart";
    case ttFixed: break;
  }
  return "fixed";
}

// Has to stay in step with the two texts ReadBool accepts.
std::string BoolText(bool value) {
  return value ? "1" : "0";
}

}  // namespace

std::string ZynEditSettingsPath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::string folder;
  // An empty variable fails this test too, because its first character is then the terminator.
  // With /data/conf the result is /data/conf/zyn/ZynEdit.ini.
  if (config && config[0] == '/') {
    folder = config;
  } else if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
    folder = std::string(home) + "/.config";
  } else {
    return {};
  }
  return folder + "/zyn/ZynEdit.ini";
}

TZynEditSettings ReadSettings(const TIniFile& file) {
  TZynEditSettings s;
  ReadBool(file, kOptions, "AutoIndent", s.AutoIndent);
  ReadBool(file, kOptions, "AutoBackup", s.AutoBackup);
  ReadBool(file, kOptions, "RemoveTrailingBlanks", s.TrimBlanks);
  if (const std::optional<std::string> tabs = file.Get(kOptions, "TabType"))
    for (const TTabType type : {ttReal, ttFixed, ttSmart})
      if (*tabs == TabTypeName(type)) s.TabType = type;
  ReadInt(file, kOptions, "TabSize", s.TabSize);
  ReadBool(file, kOptions, "WordWrap", s.WordWrap);
  ReadBool(file, kOptions, "WrapToWindow", s.WrapToWindow);
  ReadInt(file, kOptions, "WrapColumn", s.WrapColumn);
  ReadBool(file, kOptions, "KeepRecovery", s.KeepRecovery);
  ReadBool(file, kOptions, "RestoreSession", s.RestoreSession);
  ReadBool(file, kOptions, "LineNumbers", s.LineNumbers);
  if (const std::optional<std::string> keys = file.Get(kOptions, "Keys"))
    if (const std::optional<TKeyScheme> scheme = KeySchemeNamed(*keys)) s.Keys = *scheme;
  // The name decides whether a font was chosen at all: without one, Size and Style are not looked
  // at and the optional stays empty.
  if (const std::optional<std::string> name = file.Get(kFont, "Name"); name && !name->empty()) {
    TZynFont font;
    font.Name = *name;
    // Read into plain 32-bit numbers, which is what ReadInt takes, starting from the font's own
    // defaults so that a missing key changes nothing.
    std::int32_t size = font.Size;
    std::int32_t style = font.Style;
    ReadInt(file, kFont, "Size", size);
    ReadInt(file, kFont, "Style", style);
    if (size >= 1) font.Size = size;
    // Just the low eight bits are kept, so 259 in the file becomes 3.
    font.Style = static_cast<TZynFontStyles>(style & 0xFF);
    s.Font = font;
  }
  if (const std::optional<std::string> geometry = file.Get(kWindow, "Geometry"))
    s.Geometry = *geometry;
  return s;
}

// Changes the file in memory only; the caller saves it. Section and key names must match those in
// ReadSettings, or a setting silently returns to its default at the next start.
void WriteSettings(TIniFile& file, const TZynEditSettings& s) {
  file.Set(kOptions, "AutoIndent", BoolText(s.AutoIndent));
  file.Set(kOptions, "AutoBackup", BoolText(s.AutoBackup));
  file.Set(kOptions, "RemoveTrailingBlanks", BoolText(s.TrimBlanks));
  file.Set(kOptions, "TabType", TabTypeName(s.TabType));
  file.Set(kOptions, "TabSize", std::to_string(s.TabSize));
  file.Set(kOptions, "WordWrap", BoolText(s.WordWrap));
  file.Set(kOptions, "WrapToWindow", BoolText(s.WrapToWindow));
  file.Set(kOptions, "WrapColumn", std::to_string(s.WrapColumn));
  file.Set(kOptions, "KeepRecovery", BoolText(s.KeepRecovery));
  file.Set(kOptions, "RestoreSession", BoolText(s.RestoreSession));
  file.Set(kOptions, "LineNumbers", BoolText(s.LineNumbers));
  file.Set(kOptions, "Keys", KeySchemeName(s.Keys));
  // A name that would break its line is not kept: the font falls back to the editor's own.
  if (s.Font && s.Font->Name.find_first_of("\r\n") == std::string::npos) {
    file.Set(kFont, "Name", s.Font->Name);
    file.Set(kFont, "Size", std::to_string(s.Font->Size));
    file.Set(kFont, "Style", std::to_string(s.Font->Style));
  }
  if (!s.Geometry.empty()) file.Set(kWindow, "Geometry", s.Geometry);
}

}  // namespace zyn
