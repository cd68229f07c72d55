// The file-system calls of loading and saving now live in common/, shared with the Script
// Manager; this name stays for code that includes it from here.
#pragma once

#include "common/FileSystem.h"
