// The session taken from the main window's documents, and brought back into it.
#pragma once

#include "editor/app/Session.h"

#include <string>
#include <vector>

namespace zyn {

class TMainForm;

// The documents that have files of their own, in the Window menu's order, with their views.
[[nodiscard]] TSession CaptureSession(const TMainForm& form);
// Opens the session's documents and sets their views; returns the files that are gone or
// could not be opened, which are left out.
[[nodiscard]] std::vector<std::string> RestoreSession(TMainForm& form, const TSession& session);

}  // namespace zyn
