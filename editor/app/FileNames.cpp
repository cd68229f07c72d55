// Document file names as bytes and as the user reads them, and the messages of failures.
#include "editor/app/FileNames.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QUrl>

#include <string_view>

namespace zyn {

QString DisplayFileName(const std::string& fileName) {
  return QFile::decodeName(QByteArray::fromStdString(fileName));
}

std::string FileNameBytes(const QString& name) {
  return QFile::encodeName(name).toStdString();
}

std::vector<std::string> FileNameBytes(const QStringList& names) {
  std::vector<std::string> fileNames;
  fileNames.reserve(static_cast<std::size_t>(names.size()));
  for (const QString& name : names) fileNames.push_back(FileNameBytes(name));
  return fileNames;
}

std::string FileNameBytes(const QUrl& url) {
  // A file on another host has no path of its own here: the toolkit's name for it serves.
  if (!url.host().isEmpty()) return FileNameBytes(url.toLocalFile());
  return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString();
}

QString FileFailureMessage(const char* doing, const std::string& fileName,
                           const std::exception& error) {
  QString reason = QString::fromUtf8(error.what());
  if (!reason.isEmpty() && !reason.back().isPunct()) reason += QLatin1Char('.');
  // Each sentence whole, so that a translation can order its words as its language does.
  const std::string_view verb(doing);
  const char* sentence = verb == "read"   ? QT_TRANSLATE_NOOP("FileNames", "Could not read %1: %2")
                         : verb == "save" ? QT_TRANSLATE_NOOP("FileNames", "Could not save %1: %2")
                         : verb == "open" ? QT_TRANSLATE_NOOP("FileNames", "Could not open %1: %2")
                                          : nullptr;
  if (sentence == nullptr)
    return QStringLiteral("Could not %1 %2: %3")
        .arg(QLatin1String(doing), DisplayFileName(fileName), reason);
  return QCoreApplication::translate("FileNames", sentence).arg(DisplayFileName(fileName), reason);
}

QString FolderNamedMessage(const std::string& folderName) {
  return QCoreApplication::translate("FileNames", "%1 is a folder: only files can be opened.")
      .arg(DisplayFileName(folderName));
}

}  // namespace zyn
