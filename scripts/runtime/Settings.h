// SCRIPTS.INI: window positions by procedure, the shared layout of the script list and the
// [__Dont_Touch_Me__] mark. Each change reads the file afresh and writes it back at once, so
// windows closing one after the other (or another copy of the program) keep each other's keys.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/IniFile.h"

namespace zyn {

inline constexpr const char* kSettingsFileName = "SCRIPTS.INI";
inline constexpr const char* kPreferencesSection = "Preferences";
inline constexpr const char* kBrowseFormatKey = "?Browse:1Format";

// A stored window position. Units are the window's own (pixels here).
struct TWindowPlacement {
  bool maximized = false;
  std::optional<int> x, y, width, height;
};

enum TWindowKind : std::uint8_t { wkFixedSize, wkResizable };
enum TWindowState : std::uint8_t { wsNormal, wsMaximized, wsMinimized };

// The settings file of the working directory: an existing file whose name is SCRIPTS.INI in
// any letter case (the program has used both "scripts.INI" and "SCRIPTS.INI"), else
// SCRIPTS.INI.
[[nodiscard]] std::string FindSettingsFile(const std::string& directory = ".");

class TSettings {
public:
  // path: the settings file, by default SCRIPTS.INI in the working directory.
  explicit TSettings(std::string path = kSettingsFileName);

  // What to restore when the window `procedure` opens: std::nullopt when nothing is stored.
  // Position only when Maximize was stored, size only when a position is there and the window
  // is resizable.
  [[nodiscard]] std::optional<TWindowPlacement> LoadPlacement(std::string_view procedure,
                                                              TWindowKind kind) const;
  // Stores the placement when the window closes: nothing when minimized; Maximize always;
  // position (and, for a resizable window, size) only when not maximized.
  bool StorePlacement(std::string_view procedure, TWindowKind kind, TWindowState state, int x,
                      int y, int width, int height);

  // The shared script-list layout, or designed when none is stored.
  [[nodiscard]] std::string BrowseFormat(std::string_view designed) const;
  bool StoreBrowseFormat(std::string_view layout);

  // Program start and end.
  [[nodiscard]] std::optional<std::string> ReadSectors() const;
  bool WriteSectorsAtEnd();

  [[nodiscard]] std::optional<std::string> Get(std::string_view section,
                                               std::string_view key) const;
  bool Set(std::string_view section, std::string_view key, std::string_view value);

private:
  std::string path_;
};

}  // namespace zyn
