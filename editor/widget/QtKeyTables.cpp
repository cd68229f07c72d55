// Key tables from a Qt file or resource.
#include "editor/widget/QtKeyTables.h"

#include "editor/engine/CommandTableText.h"
#include "editor/engine/ZynExceptions.h"

#include <QFile>

namespace zyn {

// Loads a whole file into memory and passes its text to ReadTableListText, throwing
// ECmdProcessorError before the processor is touched if opening or reading fails.
void ReadTableListFrom(TZynCommandProcessor& processor, const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw ECmdProcessorError("Cannot read the key tables from " + path.toStdString() + ": " +
                             file.errorString().toStdString());
  const QByteArray text = file.readAll();
  // readAll() has no failure result of its own: a broken read just returns fewer bytes, perhaps
  // none.
  if (file.error() != QFileDevice::NoError)
    throw ECmdProcessorError("Cannot read the key tables from " + path.toStdString() + ": " +
                             file.errorString().toStdString());
  // The view borrows the buffer of text, which must stay alive and unchanged during this call.
  ReadTableListText(processor,
                    std::string_view(text.constData(), static_cast<std::size_t>(text.size())),
                    path.toStdString());
}

}  // namespace zyn
