// The program's input boxes: Go to line, Tab Size and Wrap at Column. Each answers only
// when the user confirmed a value it can use; anything else comes back as nothing (without
// a message, but for a line Go to line cannot go to).
#pragma once

#include "editor/app/dialogs/RunDialog.h"

#include <QString>

#include <cstdint>
#include <optional>

class QWidget;

namespace zyn {

class TZynCustomEditor;

// A modal input box with a caption, a prompt and an initial value; the text typed, or
// nothing when the user cancelled.
std::optional<QString> InputBox(QWidget* parent, const QString& caption, const QString& prompt,
                                const QString& initial, const TRunDialog& run = {});

// Asks for a line of the editor's text (a line of its file, however it wraps on the screen)
// and puts the caret at its start; a value that is not a number or not a line of the text
// changes nothing and is told in a message box, run as the input box is.
void GoToLine(QWidget* parent, TZynCustomEditor& editor, const TRunDialog& run = {});
// The tab size typed, any integer; nothing when cancelled or not a number.
std::optional<std::int32_t> AskTabSize(QWidget* parent, std::int32_t current,
                                       const TRunDialog& run = {});
// The wrap column typed, any integer; nothing when cancelled or not a number.
std::optional<std::int32_t> AskWrapColumn(QWidget* parent, std::int32_t current,
                                          const TRunDialog& run = {});

}  // namespace zyn
