// A window's position and size kept in the settings file, in the section named after its
// procedure.
#pragma once

#include <QString>

#include <cstdint>

class QWidget;

namespace zyn {

enum TResizing : std::uint8_t { rzFixed, rzResizable };

// Applies what is stored: "Maximize" of "Yes" maximizes; otherwise a stored XPos and YPos
// move the window, and for a resizable window Width and Height size it (never below its
// minimum size). Nothing stored leaves the window as it is.
void RestoreWindowPosition(QWidget* window, const QString& section, TResizing resizing);
// Stores "Maximize" unless the window is minimized; position only when it is not
// maximized, and size too for a resizable window.
void StoreWindowPosition(const QWidget* window, const QString& section, TResizing resizing);

}  // namespace zyn
