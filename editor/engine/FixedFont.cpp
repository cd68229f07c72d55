// The fixed-pitch family list and the fixed font.
#include "editor/engine/FixedFont.h"

#include "editor/engine/ZynExceptions.h"

#include <algorithm>

namespace zyn {

namespace {

// Built on the first call, so a font constructed during static initialization already finds a
// list. It starts with one family and LoadFixedFontFamilies never stores an empty one, which
// front() in the TZynFixedFont constructor relies on.
std::vector<std::string>& FamilyList() {
  static std::vector<std::string> families{std::string(fixedFontFallbackFamily)};
  return families;
}

}  // namespace

void LoadFixedFontFamilies(const IFixedFamilySource& source) {
  // Filled in a local first: if the source throws, the old list stays in force.
  std::vector<std::string> families = source.FixedPitchFamilies();
  if (families.empty()) families.emplace_back(fixedFontFallbackFamily);
  FamilyList() = std::move(families);
}

// The reference itself stays valid across a reload, but references to its elements do not.
const std::vector<std::string>& FixedFontFamilies() {
  return FamilyList();
}

bool IsFixedFont(std::string_view name) {
  const auto& families = FamilyList();
  return std::find(families.begin(), families.end(), name) != families.end();
}

void TZynFont::Assign(const TZynPersistent& source) {
  const auto* other = dynamic_cast<const TZynFont*>(&source);
  if (other == nullptr) {
    TZynPersistent::Assign(source);
    return;
  }
  *this = *other;
}

TZynFixedFont::TZynFixedFont() {
  font.Name = FixedFontFamilies().front();
}

void TZynFixedFont::SetColor(TZynColor value) {
  font.Color = value;
  DoOnChange();
}

void TZynFixedFont::SetName(std::string_view value) {
  if (!IsFixedFont(value)) return;
  font.Name = value;
  DoOnChange();
}

void TZynFixedFont::SetSize(int value) {
  if (value <= 0) return;
  font.Size = value;
  DoOnChange();
}

void TZynFixedFont::SetStyle(TZynFontStyles value) {
  font.Style = value;
  DoOnChange();
}

void TZynFixedFont::Assign(const TZynPersistent& source) {
  // Everything is gathered in a copy, so a throw below leaves font untouched, and OnChange is
  // raised once, after all attributes are in place.
  TZynFont taken;
  if (const auto* fixed = dynamic_cast<const TZynFixedFont*>(&source)) {
    taken = fixed->Font();
  } else if (const auto* platform = dynamic_cast<const TZynFont*>(&source)) {
    taken = *platform;
    if (!IsFixedFont(taken.Name)) throw EInvalidFixedFont();
  } else {
    throw EInvalidFontParam();
  }
  // A fixed font made while another family list was in force may carry a family
  // that is no longer in it.
  if (!IsFixedFont(taken.Name)) taken.Name = font.Name;
  font = taken;
  DoOnChange();
}

void TZynFixedFont::DoOnChange() {
  // Calling an empty std::function would throw std::bad_function_call, so a font without a
  // listener skips it.
  if (OnChange) OnChange();
}

}  // namespace zyn
