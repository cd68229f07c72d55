// The X desktop's primary selection, seen from one editor view: what the user selects is
// offered at once, and a middle click pastes what the desktop offers.
#pragma once

#include "editor/engine/EditorTypes.h"

namespace zyn {

class TEditorPlatform;
class TZynCustomEditor;

// Borrows the editor and its window. Offering never changes the clipboard, and pasting
// never replaces the view's selection: the middle button types the primary selection's text
// at the point clicked, as every X program does.
class TZynPrimarySelection {
public:
  TZynPrimarySelection(TZynCustomEditor& editor, TEditorPlatform& window);

  // Offers the view's selection, when it has one, as the desktop's primary selection.
  void Offer();
  // The middle button pressed at a text position: the selection collapses, the caret goes
  // there and the primary selection's text goes in. A read-only text only moves the caret.
  void PasteAt(const TLinePos& at);

private:
  TZynCustomEditor& editor_;
  TEditorPlatform& window_;
};

}  // namespace zyn
