// The wait cursor shown for the life of a scope, so that an early return or an exception
// cannot leave it on.
#pragma once

#include "editor/engine/EditorPlatform.h"

namespace zyn {

class TWaitCursor {
public:
  explicit TWaitCursor(TEditorPlatform& platform) : platform_(platform) {
    platform_.SetWaitCursor(true);
  }
  ~TWaitCursor() { platform_.SetWaitCursor(false); }
  TWaitCursor(const TWaitCursor&) = delete;
  TWaitCursor& operator=(const TWaitCursor&) = delete;
  TWaitCursor(TWaitCursor&&) = delete;
  TWaitCursor& operator=(TWaitCursor&&) = delete;

private:
  TEditorPlatform& platform_;
};

}  // namespace zyn
