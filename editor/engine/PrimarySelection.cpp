// Offering the selection as the desktop's primary selection and pasting it with the middle
// button.
#include "editor/engine/PrimarySelection.h"

#include "editor/engine/CustomEditor.h"

namespace zyn {

TZynPrimarySelection::TZynPrimarySelection(TZynCustomEditor& editor, TEditorPlatform& window)
    : editor_(editor), window_(window) {}

void TZynPrimarySelection::Offer() {
  if (editor_.HasSelection()) window_.SetPrimarySelectionText(editor_.SelectedText());
}

void TZynPrimarySelection::PasteAt(const TLinePos& at) {
  editor_.MoveCaretTo(at.Line, at.Col, smCollapse);
  editor_.PasteText(window_.PrimarySelectionText());
}

}  // namespace zyn
