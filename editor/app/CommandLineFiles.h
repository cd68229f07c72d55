// The files named on the command line: which of them the editor opens, how a name is
// found on disk and the full name a document window is bound to. Names are the bytes the
// file system gives: a name need not be valid in any encoding.
#pragma once

#include "common/Translate.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zyn {

// One name per file still to open; an empty one has been opened or dropped.
using TPendingFiles = std::vector<std::string>;

// The operands that remain once the toolkit has taken its own options out of argv, byte
// for byte: the toolkit's own list of arguments decodes them, which loses every name that
// is not valid UTF-8.
[[nodiscard]] std::vector<std::string> CommandLineOperands(int argc, const char* const* argv);

// Every operand, in order; a first "--" (after which names may begin with "-") is no name.
[[nodiscard]] TPendingFiles CommandLineFiles(const std::vector<std::string>& operands);

// The name made absolute against folder (when it is relative and folder is not empty),
// without looking at the disk: a name read from the command line keeps meaning the file it
// meant when the program started, whatever becomes of the current folder.
[[nodiscard]] std::string AbsoluteName(const std::string& name, const std::string& folder);

// The file a name stands for, or nothing while there is none. A name without wildcards
// stands for itself when it exists and is no folder. A name with "*" or "?" in its last
// component (one the shell did not expand) stands for the first entry of its folder that
// matches, when that entry is no folder.
[[nodiscard]] std::optional<std::string> FindPendingFile(const std::string& name);

// True when the name, without wildcards, is a folder: the editor opens only files, so such a
// name is told about rather than waited for.
[[nodiscard]] bool NamesAFolder(const std::string& name);

// The name made absolute against currentDir, with "." and ".." taken out. Names are kept
// exactly as given: this file system tells letter case apart, so a name in other letters
// is another file. Raises ENormalizePath when no such file or folder exists.
[[nodiscard]] std::string NormalizePath(const std::string& name, const std::string& currentDir);

class ENormalizePath : public std::runtime_error {
public:
  explicit ENormalizePath(const std::string& path)
      : std::runtime_error(
            FillNumbered(Translate("CommandLineFiles", "Path %1 does not exist!"), {path})) {}
};

}  // namespace zyn
