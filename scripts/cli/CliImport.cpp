// Imports for the commands add and update.
#include "scripts/cli/CliImport.h"

#include "scripts/cli/CliLibrary.h"
#include "scripts/runtime/ImportExportMessages.h"
#include "scripts/runtime/ImportScript.h"
#include "scripts/runtime/ReplaceFile.h"
#include "scripts/runtime/ScratchFolder.h"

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

// The steps of an import on the terminal: a file that is no text asked about there (or taken
// with --yes), messages on standard error, IMPORT read with its opening steps told there too.
class TCliImportSteps final : public TImportSteps {
public:
  TCliImportSteps(TBinaryAnswer binary, std::ostream& err)
      : binary_(binary), err_(err), listener_("the file IMPORT", err) {}
  bool ImportBinary(const TMessage& question) override {
    if (binary_ == baImport || AskOnTerminal("scripts: " + question.text, err_)) return true;
    err_ << "scripts: " << question.title << ": " << question.text
         << " Nothing was imported (no terminal to ask on; --yes imports it).\n";
    return false;
  }
  void Tell(const TMessage& message) override { TellMessage(message, err_); }
  void CopyStarts(const std::string&) override {}
  TImportProgress& Progress() override { return progress_; }
  std::optional<TImportText> ReadImport(const std::string& importPath) override {
    TImportRead read = ReadImportFile(importPath, listener_, progress_);
    if (read.failure) Tell(*read.failure);
    return std::move(read.text);
  }

private:
  TBinaryAnswer binary_;
  std::ostream& err_;
  TCliOpenListener listener_;
  TInterruptibleProgress progress_;
};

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
  // Standard input may be a pipe, which the import does not read: it is kept in a file first.
  std::optional<TScratchFile> input;
  if (fromInput) {
    const TScratchPlace scratch = ProgramScratchFolder().Place();
    if (scratch.folder.empty()) {
      TellMessage(ImportScratchFailedMessage(scratch.error), err);
      return std::nullopt;
    }
    input.emplace(scratch.folder, kStandardInputName);
    if (const int error = CopyStream(in, *input); error != 0) {
      TellMessage(ImportCopyFailedMessage(kStandardInputLabel, ErrorText(error)), err);
      return std::nullopt;
    }
  }
  TCliImportSteps steps(binary, err);
  const std::optional<TImportText> text = ImportChosenFile(
      fromInput ? input->Path() : path, fromInput ? kStandardInputLabel : path, steps);
  if (!text || CliInterrupted()) return std::nullopt;
  if (const std::string notice = ImportCutNotice(*text); !notice.empty())
    err << "scripts: " << notice << "\n";
  return text->Text();
}

}  // namespace zyn
