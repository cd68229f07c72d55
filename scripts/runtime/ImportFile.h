// A file copied over another in one step (EXPORT to the exported file), and IMPORT read line
// by line into one source. Both tell their progress and can be cancelled.
#pragma once

#include <cstdint>
#include <string>

#include "scripts/runtime/ImportText.h"
#include "scripts/runtime/ReplaceFile.h"

namespace zyn {

class TTextLineFile;

// Told now and then how far a step has come (0 to 1); false cancels it.
class TImportProgress {
public:
  virtual ~TImportProgress() = default;
  [[nodiscard]] virtual bool Continue(double fraction) = 0;
};

enum TImportStatus : std::uint8_t {
  isDone,
  isCancelled,  // the user stopped the step
  isFailed,     // errorText says why
  isRefused,    // not a file to import: errorText says what it is instead
};

struct TImportStepResult {
  TImportStatus status = isDone;
  std::string errorText;
};

// Replaces folder/name by a copy of the file at `from`, read and written in pieces (never the
// whole file in memory). The file of that name stays as it was unless the whole copy arrived.
// A link at `from` is not followed.
[[nodiscard]] TImportStepResult ReplaceByCopy(const std::string& from, const std::string& folder,
                                              const std::string& name, TImportProgress& progress,
                                              TFileWriteOps& ops = DefaultFileWriteOps());

struct TLoadResult {
  TImportStepResult step;
  TImportText text;  // what was read, also when cancelled
};

// Reads the open file from its first line into one source by the rules of TImportText, with
// read-ahead, holding at most a bounded part of any line. Reading stops as soon as no further
// line can change the text. A cancelled load keeps what was read so far.
[[nodiscard]] TLoadResult LoadImportFile(TTextLineFile& file, TImportProgress& progress);

}  // namespace zyn
