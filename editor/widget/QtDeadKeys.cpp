// Composing dead keys with the letter that follows.
#include "editor/widget/QtDeadKeys.h"

#include <array>

namespace zyn {

namespace {

// Holds back an accent key until the next key that has text, then merges the two. Feed either
// stores the table's combining mark and spacing accent, or lets Unicode normalization join the
// mark to the letter; the one pending accent is the whole state.
struct TDeadKey {
  int key;
  char16_t combining;
  char16_t spacing;
};

constexpr std::array<TDeadKey, 13> deadKeys = {{
    {Qt::Key_Dead_Grave, 0x0300, u'`'},
    {Qt::Key_Dead_Acute, 0x0301, 0x00B4},
    {Qt::Key_Dead_Circumflex, 0x0302, u'^'},
    {Qt::Key_Dead_Tilde, 0x0303, u'~'},
    {Qt::Key_Dead_Macron, 0x0304, 0x00AF},
    {Qt::Key_Dead_Breve, 0x0306, 0x02D8},
    {Qt::Key_Dead_Abovedot, 0x0307, 0x02D9},
    {Qt::Key_Dead_Diaeresis, 0x0308, 0x00A8},
    {Qt::Key_Dead_Abovering, 0x030A, 0x02DA},
    {Qt::Key_Dead_Doubleacute, 0x030B, 0x02DD},
    {Qt::Key_Dead_Caron, 0x030C, 0x02C7},
    {Qt::Key_Dead_Cedilla, 0x0327, 0x00B8},
    {Qt::Key_Dead_Ogonek, 0x0328, 0x02DB},
}};

}  // namespace

bool TQtDeadKeys::Feed(const QKeyEvent& event, QString& text) {
  for (const TDeadKey& d : deadKeys) {
    if (d.key != event.key()) continue;
    text.clear();
    // The same accent twice, or another one, types the one before.
    if (Pending()) text = spacing_;
    accent_ = QChar(d.combining);
    spacing_ = QChar(d.spacing);
    return true;
  }
  text = event.text();
  // A key without text, such as Shift on the way to a capital letter, leaves the accent pending.
  if (!Pending() || text.isEmpty()) return false;
  const QChar spacing = spacing_;
  // Copied first, because Reset clears accent_.
  const QChar combining = accent_;
  Reset();
  if (text == QLatin1String(" ")) {
    text = spacing;
    return false;
  }
  const QString composed = (text + combining).normalized(QString::NormalizationForm_C);
  // "e" and an acute normalize to one character, the length of the text alone, so they are joined;
  // "x" and an acute stay two, and the text becomes the accent followed by x.
  if (composed.size() == text.size()) {
    text = composed;
  } else {
    text.prepend(spacing);
  }
  return false;
}

}  // namespace zyn
