// The import's file dialog replaced for a test: it "chooses" the name the test sets.
#pragma once

#include "scripts/windows/SelectImportFile.h"

#include <QString>

namespace zyn::test {

// Answers the import's file dialog with `chosen` (empty: cancelled) and counts the dialogs;
// the real dialog is back at the end of the scope.
class TImportChooserScope {
public:
  TImportChooserScope() : saved_(ImportFileChooser()) {
    ImportFileChooser() = [this](QWidget*) {
      ++dialogs;
      return chosen;
    };
  }
  ~TImportChooserScope() { ImportFileChooser() = saved_; }
  TImportChooserScope(const TImportChooserScope&) = delete;
  TImportChooserScope& operator=(const TImportChooserScope&) = delete;
  TImportChooserScope(TImportChooserScope&&) = delete;
  TImportChooserScope& operator=(TImportChooserScope&&) = delete;

  QString chosen;
  int dialogs = 0;

private:
  TImportFileChooser saved_;
};

}  // namespace zyn::test
