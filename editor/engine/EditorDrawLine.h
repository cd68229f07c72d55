// The hook through which an application may draw a row of the editor itself.
#pragma once

#include "editor/engine/EditorPlatform.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace zyn {

class TZynCustomEditor;

// The window's drawing surface, handed through the model untouched; the window's own
// canvas type derives from it (a Qt painter on the Qt side).
class IZynCanvas {
public:
  virtual ~IZynCanvas() = default;
};

// One row offered to OnDrawLine: the row's text area, the whole line with tabs expanded
// (Len characters), the line number, the display columns scrolled out at the left (Pos),
// the visible columns (Count) and the highlight range (all 0 when nothing is highlighted).
struct TZynDrawLineArgs {
  IZynCanvas& Canvas;
  TPixelRect Rect;
  std::string_view S;
  std::int32_t Len = 0;
  std::int32_t Line = 0;
  std::int32_t Pos = 0;
  std::int32_t Count = 0;
  std::int32_t HBLine = 0;
  std::int32_t HBCol = 0;
  std::int32_t HELine = 0;
  std::int32_t HECol = 0;
};

// Sets wasDrawn (false on entry) when the handler drew the row; the editor then leaves it.
using TEditorDrawLineEvent =
    std::function<void(TZynCustomEditor& sender, const TZynDrawLineArgs& args, bool& wasDrawn)>;

}  // namespace zyn
