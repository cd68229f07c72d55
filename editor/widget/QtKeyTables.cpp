// Key tables from a Qt file or resource.
#include "editor/widget/QtKeyTables.h"

#include "editor/engine/CommandTableText.h"
#include "editor/engine/ZynExceptions.h"

#include <QCoreApplication>
#include <QFile>

namespace zyn {

// Loads the whole file into memory before handing it to the parser, so a failed open or read
// throws before the processor is touched.
void ReadTableListFrom(TZynCommandProcessor& processor, const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw ECmdProcessorError(
        QCoreApplication::translate("QtKeyTables", "Cannot read the key tables from %1: %2")
            .arg(path, file.errorString())
            .toStdString());
  const QByteArray text = file.readAll();
  // readAll has no failure result and may return partial or empty data; only the error state tells
  // that from a short file.
  if (file.error() != QFileDevice::NoError)
    throw ECmdProcessorError(
        QCoreApplication::translate("QtKeyTables", "Cannot read the key tables from %1: %2")
            .arg(path, file.errorString())
            .toStdString());
  // The explicit size keeps bytes after a NUL in the view.
  ReadTableListText(processor,
                    std::string_view(text.constData(), static_cast<std::size_t>(text.size())),
                    path.toStdString());
}

}  // namespace zyn
