// The window editor benchmarks draw into: 40 rows by 100 columns that exist but paint nothing.
#pragma once

#include "editor/engine/EditorPlatform.h"

namespace benchtext {

class TBenchWindow final : public zyn::TNoEditorWindow {
public:
  bool WindowExists() const override { return true; }
  bool HasFocus() const override { return true; }
  int FontCharWidth() const override { return 8; }
  int FontHeight() const override { return 15; }
  int ClientWidth() const override { return 15 + 100 * 8 + 5; }
  int ClientHeight() const override { return 40 * 16; }
};

}  // namespace benchtext
