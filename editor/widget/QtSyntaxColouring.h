// Colours an editor widget's text in the background, a slice at a time while the program
// is idle, so that neither the first screen nor a keystroke waits for the whole text. A text
// that a second of such work does not finish is from then on coloured only as far as the
// view has been scrolled.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <cstdint>

namespace zyn {

class TQtEditorWidget;

class TQtSyntaxColouring : public QObject {
  Q_OBJECT

public:
  explicit TQtSyntaxColouring(TQtEditorWidget& widget);

  // Goes on colouring when states are still unknown (after a language switch or an edit).
  void Continue();
  // A new language or text: the whole text may be coloured in the background again.
  void Restart();
  // Paragraphs coloured per slice of idle time.
  static constexpr std::int32_t SliceParas = 1000;
  // The background work a text gets before it is coloured only as it is scrolled to.
  static constexpr qint64 WholeTextBudgetMs = 1000;

private:
  void Tick();
  // The last paragraph of the view.
  [[nodiscard]] std::int32_t LastVisiblePara() const;

  TQtEditorWidget& widget_;
  QTimer timer_;
  qint64 spentMs_ = 0;
};

}  // namespace zyn
