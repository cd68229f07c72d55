// Imports for the commands add and update.
#include "scripts/cli/CliImport.h"

#include "scripts/cli/CliLibrary.h"
#include "scripts/runtime/ImportExportMessages.h"
#include "scripts/runtime/ImportSource.h"
#include "scripts/runtime/ReplaceFile.h"
#include "scripts/runtime/ScratchFolder.h"
#include "scripts/store/TextLineFile.h"

#include <unistd.h>

#include <iostream>

namespace zyn {

namespace {

// What standard input brought is kept here while it is imported, beside IMPORT.
constexpr const char* kStandardInputName = "INPUT";
constexpr const char* kStandardInputLabel = "standard input";

class TInterruptibleProgress final : public TImportProgress {
public:
  bool Continue(double) override { return !CliInterrupted(); }
};

void Tell(const TMessage& message, std::ostream& err) {
  err << "scripts: " << message.title << ": " << message.text << "\n";
}

// Copies in to a new scratch file in folder; 0 or an error number.
int CopyStream(std::istream& in, TScratchFile& file) {
  if (const int error = file.Create(); error != 0) return error;
  char buffer[1 << 16];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    if (const int error = file.Write(buffer, static_cast<std::size_t>(in.gcount())); error != 0)
      return error;
    if (CliInterrupted()) return EINTR;
  }
  return file.Close();
}

}  // namespace

bool AskOnTerminal(const std::string& question, std::ostream& err) {
  if (isatty(STDIN_FILENO) == 0 || isatty(STDERR_FILENO) == 0) return false;
  err << question << " [y/N] ";
  err.flush();
  std::string answer;
  if (!std::getline(std::cin, answer)) return false;
  return answer == "y" || answer == "Y" || answer == "yes" || answer == "Yes";
}

std::optional<std::string> ImportSourceText(const std::string& path, TBinaryAnswer binary,
                                            std::istream& in, std::ostream& err) {
  const bool fromInput = path == "-";
  const std::string shown = fromInput ? kStandardInputLabel : path;
  const TScratchPlace scratch = ProgramScratchFolder().Place();
  if (scratch.folder.empty()) {
    Tell(ImportScratchFailedMessage(scratch.error), err);
    return std::nullopt;
  }
  // Standard input may be a pipe, which the import does not read: it is kept in a file first.
  TScratchFile input(scratch.folder, kStandardInputName);
  if (fromInput) {
    if (const int error = CopyStream(in, input); error != 0) {
      Tell(ImportCopyFailedMessage(shown, ErrorText(error)), err);
      return std::nullopt;
    }
  }
  TImportSource source;
  const TImportStepResult opened = source.Open(fromInput ? input.Path() : path);
  if (opened.status != isDone) {
    Tell(opened.status == isRefused ? ImportRefusedMessage(shown, opened.errorText)
                                    : ImportCopyFailedMessage(shown, opened.errorText),
         err);
    return std::nullopt;
  }
  if (source.Kind() == ikBinary && binary != baImport) {
    const TMessage question = ImportBinaryQuestion(shown, source.BinaryReason());
    if (!AskOnTerminal("scripts: " + question.text, err)) {
      err << "scripts: " << question.title << ": the file \"" << shown
          << "\" does not look like text (" << source.BinaryReason()
          << "). Nothing was imported; --yes imports it all the same.\n";
      return std::nullopt;
    }
  }
  TScratchFile import(scratch.folder, kImportFileName);
  TInterruptibleProgress progress;
  const TImportStepResult copied = source.CopyTo(import, progress);
  if (copied.status != isDone) {
    if (copied.status == isFailed) Tell(ImportCopyFailedMessage(shown, copied.errorText), err);
    if (copied.status == isCancelled) err << "scripts: stopped\n";
    return std::nullopt;
  }
  TTextLineFile lines(import.Path(), kImportFileName, lfRefuseLinks);
  if (const TStoreResult open = lines.Open(laReadOnly); !open) {
    Tell(ImportCopyFailedMessage(shown, open.errorText), err);
    return std::nullopt;
  }
  TLoadResult loaded = LoadImportFile(lines, progress);
  lines.Close();
  if (loaded.step.status == isCancelled) {
    err << "scripts: stopped\n";
    return std::nullopt;
  }
  if (loaded.step.status == isFailed) {
    err << "scripts: Import Error: The file IMPORT could not be read (" << loaded.step.errorText
        << "). Nothing was imported.\n";
    return std::nullopt;
  }
  if (!loaded.text.HasText()) {
    Tell(ImportEmptyMessage(shown), err);
    return std::nullopt;
  }
  if (const std::string notice = ImportCutNotice(loaded.text); !notice.empty())
    err << "scripts: " << notice << "\n";
  return loaded.text.Text();
}

}  // namespace zyn
