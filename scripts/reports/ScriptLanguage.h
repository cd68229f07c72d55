// The language a script is written in: its extension names it, as for a file.
#pragma once

#include <QString>

#include <string>

namespace zyn {

// The language definition for a script extension ("C", ".py", "sh "), "" for none.
[[nodiscard]] std::string LanguageOfExtension(const QString& extension);

}  // namespace zyn
