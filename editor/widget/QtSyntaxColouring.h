// Colours an editor widget's text in the background, a slice at a time while the program
// is idle, so that neither the first screen nor a keystroke waits for the whole text.
#pragma once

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
  // Paragraphs coloured per slice of idle time.
  static constexpr std::int32_t SliceParas = 1000;

private:
  void Tick();

  TQtEditorWidget& widget_;
  QTimer timer_;
};

}  // namespace zyn
