// The process-wide slot of imports and exports.
#include "scripts/runtime/ImportExportSlot.h"

#include <atomic>

namespace zyn {

namespace {

std::atomic<bool>& Busy() {
  static std::atomic<bool> busy{false};
  return busy;
}

}  // namespace

TImportExportSlot::TImportExportSlot() : held_(!Busy().exchange(true)) {}

TImportExportSlot::~TImportExportSlot() {
  if (held_) Busy().store(false);
}

bool TImportExportSlot::IsBusy() {
  return Busy().load();
}

}  // namespace zyn
