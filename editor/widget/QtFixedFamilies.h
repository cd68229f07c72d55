// The fixed-pitch families of the system's font database, for the engine's family list.
#pragma once

#include "editor/engine/FixedFont.h"

namespace zyn {

// Reports every family the font database marks fixed-pitch, the desktop's own fixed
// font first (so that an editor's first family is the one the desktop prefers), then
// the others in the database's order. Needs a QGuiApplication.
class TQtFixedFamilySource : public IFixedFamilySource {
public:
  std::vector<std::string> FixedPitchFamilies() const override;
};

// Fills the engine's family list from the font database; call once, after the
// application object exists and before the first editor is made.
void LoadQtFixedFontFamilies();

}  // namespace zyn
