// The file name an export writes: the script's name and its type's extension, joined by ".".
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace zyn {

// Name and extension without their trailing blanks, joined by "." ("Backup" and "BAT" give
// "Backup.BAT"). std::nullopt when the result could name anything but a file in the working
// directory: a "/" or a NUL in it, or nothing but dots. The export then writes nothing.
[[nodiscard]] std::optional<std::string> ExportFileName(std::string_view name,
                                                        std::string_view extension);

}  // namespace zyn
