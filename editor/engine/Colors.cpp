// The colour pair.
#include "editor/engine/Colors.h"

TOvcColors::TOvcColors(TOvcColor defaultText, TOvcColor defaultBack)
    : defaultText(defaultText), defaultBack(defaultBack), textColor(defaultText), backColor(defaultBack) {}

void TOvcColors::SetBackColor(TOvcColor color) {
    if (color == backColor) return;
    // Going back to the default does not set UseDefault again: the other colour may differ.
    if (color != defaultBack) useDefault = false;
    backColor = color;
    DoOnColorChange();
}

void TOvcColors::SetTextColor(TOvcColor color) {
    if (color == textColor) return;
    if (color != defaultText) useDefault = false;
    textColor = color;
    DoOnColorChange();
}

void TOvcColors::SetUseDefault(bool value) {
    useDefault = value;
    if (!value) return;
    backColor = defaultBack;
    textColor = defaultText;
    DoOnColorChange();
}

void TOvcColors::Assign(const TOvcPersistent& source) {
    const auto* colors = dynamic_cast<const TOvcColors*>(&source);
    if (colors == nullptr) {
        TOvcPersistent::Assign(source);
        return;
    }
    SetBackColor(colors->BackColor());
    SetTextColor(colors->TextColor());
}

void TOvcColors::DoOnColorChange() {
    if (OnColorChange) OnColorChange();
}
