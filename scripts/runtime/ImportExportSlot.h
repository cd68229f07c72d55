// The one import or export of the process: IMPORT, EXPORT (one name each in the run's scratch
// folder) and GLO:ImportText serve one at a time.
#pragma once

namespace zyn {

// Held while an import or an export runs. Made when no other is held; IsHeld tells whether
// this one got the slot.
class TImportExportSlot {
public:
  TImportExportSlot();
  ~TImportExportSlot();
  TImportExportSlot(const TImportExportSlot&) = delete;
  TImportExportSlot& operator=(const TImportExportSlot&) = delete;
  TImportExportSlot(TImportExportSlot&&) = delete;
  TImportExportSlot& operator=(TImportExportSlot&&) = delete;

  [[nodiscard]] bool IsHeld() const { return held_; }
  // Whether any import or export runs now.
  [[nodiscard]] static bool IsBusy();

private:
  bool held_;
};

}  // namespace zyn
