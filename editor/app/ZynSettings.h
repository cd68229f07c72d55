// ZynEdit's kept settings: the options of its menus, the key set, the font and the main
// window's place, in the settings file under the user's configuration folder.
#pragma once

#include "editor/app/KeySchemes.h"
#include "editor/engine/EditorTypes.h"
#include "editor/engine/FixedFont.h"

#include <cstdint>
#include <optional>
#include <string>

namespace zyn {

class TIniFile;

// What a new user starts with; each field is read from the file on its own, so a value that
// is missing or cannot be read keeps its default and the others still count.
struct TZynEditSettings {
  bool AutoIndent = false;
  bool AutoBackup = true;
  bool TrimBlanks = false;
  TTabType TabType = ttFixed;
  std::int32_t TabSize = 3;
  bool WordWrap = true;
  // Lines break at the window's width unless the user asks for a column.
  bool WrapToWindow = true;
  std::int32_t WrapColumn = 75;
  TKeyScheme Keys = ksDesktop;
  // Unsaved changes are journalled for recovery after a crash.
  bool KeepRecovery = true;
  // A start without files opens the documents of the last session.
  bool RestoreSession = true;
  bool LineNumbers = true;
  // The font the user chose; none keeps the editor's own.
  std::optional<TZynFont> Font;
  // The main window's place as the toolkit saves it, in base64; empty when none is kept.
  std::string Geometry;
};

// $XDG_CONFIG_HOME/zyn/ZynEdit.ini, or ~/.config/zyn/ZynEdit.ini where that is not set (or not
// an absolute name, which the base directories rule out); empty when neither is known.
[[nodiscard]] std::string ZynEditSettingsPath();

[[nodiscard]] TZynEditSettings ReadSettings(const TIniFile& file);
// Sets every key; the file's other lines stay as they were.
void WriteSettings(TIniFile& file, const TZynEditSettings& settings);

}  // namespace zyn
