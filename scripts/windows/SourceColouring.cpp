// The source box's colours, a line at a time, with the language state kept as the line's
// block state so that the text document re-colours only as far as a state changes.
#include "scripts/windows/SourceColouring.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QTextCharFormat>

namespace zyn {

TSourceColouring::TSourceColouring(QPlainTextEdit& box)
    : QSyntaxHighlighter(box.document()), box_(box) {
  box_.installEventFilter(this);
}

TSourceColouring::~TSourceColouring() = default;

void TSourceColouring::SetExtension(const QString& extension) {
  const std::string language = LanguageOfExtension(extension);
  if (language == language_) return;
  language_ = language;
  engine_ = TSyntaxLanguage::Load(language_);
  if (!engine_) language_.clear();
  rehighlight();
}

bool TSourceColouring::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &box_ && event->type() == QEvent::PaletteChange && engine_) rehighlight();
  return QSyntaxHighlighter::eventFilter(watched, event);
}

void TSourceColouring::highlightBlock(const QString& text) {
  if (!engine_) return;
  const int previous = previousBlockState();
  const std::uint32_t start = previous < 0 ? 0 : static_cast<std::uint32_t>(previous);
  const QByteArray utf8 = text.toUtf8();
  std::vector<TZynSyntaxSpan> spans;
  const std::uint32_t end = engine_->Run(start, utf8.toStdString(), &spans);
  setCurrentBlockState(static_cast<int>(end));
  const bool dark = box_.palette().color(QPalette::Base).lightness() < 128;
  const bool ascii = utf8.size() == text.size();
  // The spans count UTF-8 bytes; the document counts UTF-16 units.
  const auto unitAt = [&](std::int32_t byte) {
    return ascii ? byte : static_cast<int>(QString::fromUtf8(utf8.constData(), byte).size());
  };
  for (const TZynSyntaxSpan& s : spans) {
    const std::uint32_t rgb = SyntaxStyleRgb(s.Style, dark);
    if (rgb == 0) continue;
    const int from = unitAt(s.Start);
    QTextCharFormat format;
    format.setForeground(QColor(static_cast<QRgb>(rgb)));
    setFormat(from, unitAt(s.Start + s.Length) - from, format);
  }
}

}  // namespace zyn
