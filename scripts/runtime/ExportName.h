// The file name an export writes: the script's name and its type's extension, joined by ".".
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zyn {

// Why a name and extension cannot name the export's file.
enum TExportNameFault : std::uint8_t {
  nfNone,
  nfSlash,        // a "/" would lead into another folder
  nfControl,      // a NUL or another control character
  nfDots,         // nothing but dots: "." or ".." name folders
  nfDash,         // a leading "-" reads as an option to any program handed the name
  nfNoName,       // a blank name would give a hidden ".EXT" file
  nfProgramFile,  // the program keeps its own data in a file of that name
};

struct TExportNameCheck {
  // The name as written (UTF-8); empty when refused, but for nfProgramFile, where it names the
  // program's file that it would have replaced.
  std::string file;
  TExportNameFault fault = nfNone;
};

// Name and extension without their trailing blanks, joined by "." ("Backup" and "BAT" give
// "Backup.BAT"), their bytes read as characters the way every field is (UTF-8 where valid,
// else Windows-1252). Refused, with the reason, when the result could name anything but one
// file of the user's in the working directory.
[[nodiscard]] TExportNameCheck CheckExportName(std::string_view name, std::string_view extension);

// The same, std::nullopt when refused.
[[nodiscard]] std::optional<std::string> ExportFileName(std::string_view name,
                                                        std::string_view extension);

// Words for a refusal: "it holds a \"/\"", ...
[[nodiscard]] const char* ExportNameFaultText(TExportNameFault fault) noexcept;

}  // namespace zyn
