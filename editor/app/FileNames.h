// Document file names as bytes and as the user reads them, and the messages that tell a
// file's failure.
#pragma once

#include <QString>
#include <QStringList>

#include <stdexcept>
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

// "Could not save /home/ann/ro/notes.txt: File access denied." doing is what failed
// ("open", "save"); the reason is the error's own message.
[[nodiscard]] QString FileFailureMessage(const char* doing, const std::string& fileName,
                                         const std::exception& error);

// "/home/ann/notes is a folder: only files can be opened." for a folder named on the command
// line.
[[nodiscard]] QString FolderNamedMessage(const std::string& folderName);

// A failure to open a document's file, its message naming the file and the reason.
class EFileOpenFailure : public std::runtime_error {
public:
  EFileOpenFailure(const std::string& fileName, const std::exception& error)
      : std::runtime_error(FileFailureMessage("open", fileName, error).toStdString()) {}
};

}  // namespace zyn
