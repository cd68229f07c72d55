// The steps of an import from the file a user chose to the source it brings: the file checked
// and looked at, copied into the scratch file IMPORT, and IMPORT read by the reading rules. The
// windows and the commands run the same steps; what differs between them (the question about
// a file that is no text, the progress, how a message is shown) goes through TImportSteps.
#pragma once

#include <optional>
#include <string>

#include "scripts/runtime/ImportFile.h"
#include "scripts/runtime/MessageTable.h"

namespace zyn {

class TOpenListener;

class TImportSteps {
public:
  virtual ~TImportSteps() = default;
  // Whether to import a file that is plainly no text; question holds the words to ask with.
  [[nodiscard]] virtual bool ImportBinary(const TMessage& question) = 0;
  // Tells why the import stopped.
  virtual void Tell(const TMessage& message) = 0;
  // The copy of the chosen file (named as shown) into IMPORT begins; its progress goes to
  // Progress().
  virtual void CopyStarts(const std::string& shown) = 0;
  // The copy failed or was cancelled: nothing more is read.
  virtual void CopyStopped() {}
  [[nodiscard]] virtual TImportProgress& Progress() = 0;
  // Reads IMPORT into a source (the windows' procedure LoadFile, or ReadImportFile); what was
  // read also when cancelled, std::nullopt when IMPORT could not be opened or read (told).
  [[nodiscard]] virtual std::optional<TImportText> ReadImport(const std::string& importPath) = 0;
};

// Runs the steps on the file at path (named `shown` in messages). The text read, or
// std::nullopt when the import stopped: refused, failed, not wanted, cancelled while copying,
// or nothing but blanks; each told through steps but a cancel.
[[nodiscard]] std::optional<TImportText> ImportChosenFile(const std::string& path,
                                                          const std::string& shown,
                                                          TImportSteps& steps);

struct TImportRead {
  std::optional<TImportText> text;  // what was read (also when cancelled)
  std::optional<TMessage> failure;  // a read that failed: the words for it
  bool cancelled = false;
};

// IMPORT opened for reading (its opening steps told to listener; no text and no failure when
// the open failed, the listener has told it), read by LoadImportFile and closed.
[[nodiscard]] TImportRead ReadImportFile(const std::string& importPath, TOpenListener& listener,
                                         TImportProgress& progress);

}  // namespace zyn
