// SCRIPTS.INI: window positions, the shared list layout and the start/end mark.
#include "scripts/runtime/Settings.h"

#include <filesystem>

#include "common/Ascii.h"

namespace zyn {

namespace {

// A missing key and text that ParseAsciiInteger refuses both give std::nullopt, so a damaged
// coordinate counts as not stored instead of turning into 0.
std::optional<int> ToInt(const std::optional<std::string>& s) {
  return s ? ParseAsciiInteger<int>(*s) : std::nullopt;
}

// A missing key or other text than "yes" in any letter case counts as no.
bool IsYes(const std::optional<std::string>& s) {
  return s && EqualsIgnoringAsciiCase(*s, "yes");
}

}  // namespace

std::string FindSettingsFile(const std::string& directory) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const std::string wanted = kSettingsFileName;
  // The error_code overloads keep an unreadable directory from throwing: the loop then ends and
  // the default path is returned.
  for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // A folder of the wanted name is passed over; of several matching spellings, the first one the
    // system lists wins.
    if (EqualsIgnoringAsciiCase(name, wanted) && it->is_regular_file(ec))
      return it->path().string();
  }
  return (fs::path(directory) / wanted).string();
}

TSettings::TSettings(std::string path) : path_(std::move(path)) {}

std::optional<std::string> TSettings::Get(std::string_view section, std::string_view key) const {
  TIniFile ini(path_);
  if (!ini.Load()) return std::nullopt;
  return ini.Get(section, key);
}

bool TSettings::Set(std::string_view section, std::string_view key, std::string_view value) {
  TIniFile ini(path_);
  if (!ini.Load()) return false;  // never overwrite a file we could not read
  ini.Set(section, key, value);
  return ini.Save();
}

std::optional<TWindowPlacement> TSettings::LoadPlacement(std::string_view procedure,
                                                         TWindowKind kind) const {
  TIniFile ini(path_);
  if (!ini.Load()) return std::nullopt;
  // Maximize doubles as the sign that a placement exists, since StorePlacement writes it on each
  // save; without it the other keys are ignored.
  const auto maximize = ini.Get(procedure, "Maximize");
  if (!maximize) return std::nullopt;
  TWindowPlacement p;
  p.maximized = IsYes(maximize);
  p.x = ToInt(ini.Get(procedure, "XPos"));
  p.y = ToInt(ini.Get(procedure, "YPos"));
  // The size hangs on XPos alone: an XPos that is missing or not a number also drops a stored
  // Width and Height.
  if (p.x && kind == wkResizable) {
    p.width = ToInt(ini.Get(procedure, "Width"));
    p.height = ToInt(ini.Get(procedure, "Height"));
  }
  return p;
}

bool TSettings::StorePlacement(std::string_view procedure, TWindowKind kind, TWindowState state,
                               int x, int y, int width, int height) {
  // Closing minimized is no failure, so the result is true although the file is not touched.
  if (state == wsMinimized) return true;
  TIniFile ini(path_);
  if (!ini.Load()) return false;
  ini.Set(procedure, "Maximize", state == wsMaximized ? "Yes" : "No");
  // A maximized close leaves the earlier coordinates in place. After a normal close at 40,30 and
  // then a maximized one, the file holds Maximize=Yes with XPos=40 and YPos=30, and LoadPlacement
  // returns both.
  if (state != wsMaximized) {
    ini.Set(procedure, "XPos", std::to_string(x));
    ini.Set(procedure, "YPos", std::to_string(y));
    if (kind == wkResizable) {
      ini.Set(procedure, "Width", std::to_string(width));
      ini.Set(procedure, "Height", std::to_string(height));
    }
  }
  return ini.Save();
}

std::string TSettings::BrowseFormat(std::string_view designed) const {
  auto stored = Get(kPreferencesSection, kBrowseFormatKey);
  // A key stored with an empty value counts as no layout, so the designed one is used.
  return stored && !stored->empty() ? *stored : std::string(designed);
}

bool TSettings::StoreBrowseFormat(std::string_view layout) {
  return Set(kPreferencesSection, kBrowseFormatKey, layout);
}

std::optional<std::string> TSettings::ReadSectors() const {
  return Get("__Dont_Touch_Me__", "Sectors");
}

bool TSettings::WriteSectorsAtEnd() {
  // Section and key must stay the same as in ReadSectors, or the mark written here would not be
  // the one read there.
  return Set("__Dont_Touch_Me__", "Sectors", "0");
}

}  // namespace zyn
