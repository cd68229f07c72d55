// The colour pair.
#include "editor/engine/Colors.h"

namespace zyn {

// Both current colours start at the defaults, which agrees with useDefault starting as true; no
// change is reported during construction.
TZynColors::TZynColors(TZynColor defaultText, TZynColor defaultBack)
    : defaultText(defaultText),
      defaultBack(defaultBack),
      textColor(defaultText),
      backColor(defaultBack) {}

void TZynColors::SetBackColor(TZynColor color) {
  // Setting the colour already held leaves useDefault alone and reports nothing.
  if (color == backColor) return;
  // Going back to the default does not set UseDefault again: the other colour may differ.
  if (color != defaultBack) useDefault = false;
  backColor = color;
  DoOnColorChange();
}

void TZynColors::SetTextColor(TZynColor color) {
  if (color == textColor) return;
  if (color != defaultText) useDefault = false;
  textColor = color;
  DoOnColorChange();
}

void TZynColors::SetUseDefault(bool value) {
  // False only clears the flag. True reports once, after both colours are back, even if neither
  // differed.
  useDefault = value;
  if (!value) return;
  backColor = defaultBack;
  textColor = defaultText;
  DoOnColorChange();
}

void TZynColors::Assign(const TZynPersistent& source) {
  const auto* colors = dynamic_cast<const TZynColors*>(&source);
  if (colors == nullptr) {
    TZynPersistent::Assign(source);
    return;
  }
  // Each setter reports for itself, so one Assign can call OnColorChange twice.
  SetBackColor(colors->BackColor());
  SetTextColor(colors->TextColor());
}

void TZynColors::DoOnColorChange() {
  if (OnColorChange) OnColorChange();
}

}  // namespace zyn
