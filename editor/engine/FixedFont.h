// The fixed-pitch font of the editor: the process-wide list of fixed-pitch families,
// taken once from the system, and TZynFixedFont, a font that takes only those families.
#pragma once

#include "editor/engine/Colors.h"
#include "editor/engine/Persistent.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zyn {

// Where the fixed-pitch families come from; the widget implements it on the system's
// font database, tests with a list of their own.
class IFixedFamilySource {
public:
  virtual ~IFixedFamilySource() = default;
  // The families whose characters all have one width, in the order the system gives.
  virtual std::vector<std::string> FixedPitchFamilies() const = 0;
};

// Taken when a system reports no fixed-pitch family at all: the generic name the font
// configuration resolves to its best monospaced face, so that an editor can still be made.
inline constexpr std::string_view fixedFontFallbackFamily = "Monospace";

// Fills the process-wide list, once at program start. An empty report gives the list
// the one family fixedFontFallbackFamily. Until it is called the list holds only that.
void LoadFixedFontFamilies(const IFixedFamilySource& source);
const std::vector<std::string>& FixedFontFamilies();
// True when the name is one of the list's families exactly, letter case included.
bool IsFixedFont(std::string_view name);

using TZynFontStyles = std::uint8_t;
constexpr TZynFontStyles fsBold = 0x01;
constexpr TZynFontStyles fsItalic = 0x02;
constexpr TZynFontStyles fsUnderline = 0x04;
constexpr TZynFontStyles fsStrikeOut = 0x08;

// A font as the platform describes it: a family of any pitch, a size in points, a
// colour and a style. The widget turns it into a QFont.
class TZynFont : public TZynPersistent {
public:
  TZynFont() = default;
  TZynFont(std::string name, int size, TZynColor color = clWindowText, TZynFontStyles style = 0)
      : Name(std::move(name)), Size(size), Color(color), Style(style) {}
  TZynFont(const TZynFont&) = default;
  TZynFont& operator=(const TZynFont&) = default;
  const char* ClassName() const override { return "TFont"; }
  void Assign(const TZynPersistent& source) override;
  bool operator==(const TZynFont& other) const {
    return Name == other.Name && Size == other.Size && Color == other.Color && Style == other.Style;
  }

  std::string Name;
  int Size = 8;
  TZynColor Color = clWindowText;
  TZynFontStyles Style = 0;
};

// Holds a TZynFont whose family is always one of the fixed-pitch list. Raises OnChange
// after every change.
class TZynFixedFont : public TZynPersistent {
public:
  // The first family of the list, 8 points, the window text colour, no style.
  TZynFixedFont();
  TZynFixedFont(const TZynFixedFont&) = delete;
  TZynFixedFont& operator=(const TZynFixedFont&) = delete;
  const char* ClassName() const override { return "TZynFixedFont"; }

  const TZynFont& Font() const { return font; }
  TZynColor Color() const { return font.Color; }
  const std::string& Name() const { return font.Name; }
  int Size() const { return font.Size; }
  TZynFontStyles Style() const { return font.Style; }

  void SetColor(TZynColor value);
  // A name that IsFixedFont refuses (a proportional family, a name in other letter
  // case, a family this system lacks) is ignored without error or OnChange.
  void SetName(std::string_view value);
  // Sizes of 0 or less are ignored.
  void SetSize(int value);
  void SetStyle(TZynFontStyles value);

  // From a TZynFixedFont: all of its attributes, keeping this object's family if the
  // source's is not in the list. From a TZynFont: all of its attributes, or
  // EInvalidFixedFont when its family is not fixed-pitch. Any other source raises
  // EInvalidFontParam. On an exception nothing changes.
  void Assign(const TZynPersistent& source) override;

  std::function<void()> OnChange;

protected:
  virtual void DoOnChange();

private:
  TZynFont font;
};

}  // namespace zyn
