// Reading the stored key tables through Qt's file layer, so that they may sit in a
// resource of the program (":/KeyTables.txt") as well as in a file.
#pragma once

#include "editor/engine/CommandProcessor.h"

#include <QString>

namespace zyn {

// Replaces the processor's tables by those of the file. A file that cannot be opened or
// read throws ECmdProcessorError naming it and the fault, and leaves the tables as they were.
void ReadTableListFrom(TZynCommandProcessor& processor, const QString& path);

}  // namespace zyn
