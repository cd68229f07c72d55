// How the dialogs here run a modal dialog: exec, unless the program runs its dialogs
// through a seam of its own (which tests use to answer them).
#pragma once

#include <QDialog>

#include <functional>

namespace zyn {

using TRunDialog = std::function<int(QDialog& dialog)>;

inline int RunModal(const TRunDialog& run, QDialog& dialog) {
  return run ? run(dialog) : dialog.exec();
}

}  // namespace zyn
