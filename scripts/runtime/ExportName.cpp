// Export file names that stay in the working directory.
#include "scripts/runtime/ExportName.h"

#include "common/Translate.h"

#include "common/TextCodec.h"
#include "scripts/runtime/ProgramFiles.h"
#include "scripts/store/Records.h"

namespace zyn {

namespace {

// Joins a script's name and extension into an export file name and tests it for characters and
// forms that must not reach the disk. CheckExportName does the work and gives the reason for a
// refusal, ExportFileName reduces that to a name or nothing, and ExportNameFaultText puts the
// reason into words. The tests run in a fixed order and the first fault found is kept.
bool IsControl(char32_t ch) {
  return ch < 0x20 || (ch >= 0x7F && ch <= 0x9F);
}

}  // namespace

TExportNameCheck CheckExportName(std::string_view name, std::string_view extension) {
  const std::string file =
      DecodeToUtf8(std::string(ClipText(name)) + "." + std::string(ClipText(extension)));
  TExportNameFault fault = nfNone;
  if (file.find('/') != std::string::npos) fault = nfSlash;
  // Tests characters, not bytes: "À" is C3 80 in UTF-8, and its second byte alone would look like
  // a control character.
  for (char32_t ch : DecodeToUnicode(file))
    if (fault == nfNone && IsControl(ch)) fault = nfControl;
  if (fault == nfNone && file.find_first_not_of('.') == std::string::npos) fault = nfDots;
  // The joining dot is always there, so front() has a character to read.
  if (fault == nfNone && file.front() == '-') fault = nfDash;
  // Comes after the dots test: a blank name with a blank extension is reported as nfDots, with
  // "BAT" as nfNoName.
  if (fault == nfNone && ClipText(name).empty()) fault = nfNoName;
  if (fault == nfNone && IsProgramFileName(file)) return {file, nfProgramFile};
  if (fault != nfNone) return {{}, fault};
  return {file, nfNone};
}

std::optional<std::string> ExportFileName(std::string_view name, std::string_view extension) {
  TExportNameCheck check = CheckExportName(name, extension);
  // Tests the fault and not the text, because nfProgramFile comes with a file name filled in.
  if (check.fault != nfNone) return std::nullopt;
  return std::move(check.file);
}

const char* ExportNameFaultText(TExportNameFault fault) noexcept {
  switch (fault) {
    case nfSlash:
      return ZYN_TRANSLATE_NOOP("ExportName",
                                "it holds a \"/\", which would lead into another folder");
    case nfControl: return ZYN_TRANSLATE_NOOP("ExportName", "it holds a control character");
    case nfDots:
      return ZYN_TRANSLATE_NOOP("ExportName", "it would be \".\" or \"..\", which name folders");
    case nfDash: return ZYN_TRANSLATE_NOOP("ExportName", "it would begin with \"-\"");
    case nfNoName:
      return ZYN_TRANSLATE_NOOP("ExportName",
                                "the script has no name, which would give a hidden file");
    case nfProgramFile:
      return ZYN_TRANSLATE_NOOP("ExportName",
                                "the Script Manager keeps its own data in a file of that name");
    case nfNone: break;
  }
  return "";
}

}  // namespace zyn
