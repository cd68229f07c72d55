// Document file names as bytes and as the user reads them.
#pragma once

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

class QUrl;

namespace zyn {

// A file name as the user reads it: its bytes decoded as the system decodes file names;
// bytes that are not valid there show as replacement characters.
[[nodiscard]] QString DisplayFileName(const std::string& fileName);

// The bytes a name chosen in a dialog stands for, and those of each of a list of names.
[[nodiscard]] std::string FileNameBytes(const QString& name);
[[nodiscard]] std::vector<std::string> FileNameBytes(const QStringList& names);

// The bytes of a dropped local file's address, taken from its percent-encoded path so that
// a name that is not valid UTF-8 comes through unchanged.
[[nodiscard]] std::string FileNameBytes(const QUrl& url);

}  // namespace zyn
