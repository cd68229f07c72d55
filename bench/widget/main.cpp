// Benchmark of the editor widget on the generated 100 MB text of the text store's
// benchmark, loaded through the text store as a file is: the time from the text being in
// the control to its first painted frame, the frames of a thumb dragged through the whole
// text, a key press until its row is painted again (also in a ZynEdit document with the
// recovery journal off and on), and Select All until the whole text is offered as the primary
// selection.
#include "bench/common/GeneratedText.h"
#include "bench/common/PaintCounter.h"
#include "bench/common/Timing.h"
#include "bench/widget/RecoveryKeys.h"

#include "editor/widget/QtEditorWidget.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

using namespace zyn;

namespace {

using namespace benchtext;

void WidgetMetric(const char* name, double value, const char* unit) {
  std::printf("widget.%s %.3f %s\n", name, value, unit);
  std::fflush(stdout);
}

double Worst(const std::vector<double>& v) {
  return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  EnsureGenerated();

  // The first window of a process pays for the font database and the glyph cache; a
  // small editor shown first takes that, so that the figures below are the control's own.
  {
    TQtEditorWidget warm;
    TPaintCounter warmPaints;
    warm.viewport()->installEventFilter(&warmPaints);
    warm.Editor().InsertTextAtCaret("warm up 0123456789 abcdefghijklmnopqrstuvwxyz\n\tÄÖÜ");
    warm.show();
    while (warmPaints.paints == 0) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
  }

  TQtEditorWidget widget;
  widget.resize(1000, 800);
  TZynCustomEditor& editor = widget.Editor();
  {
    const auto start = Clock::now();
    const std::string data = ReadAll(FileName);
    ForEachLine(data, [&](const char* p, std::int32_t n) {
      if (editor.AppendPara(std::string_view(p, static_cast<std::size_t>(n))) != oeOk) std::abort();
    });
    WidgetMetric("load_ms", MsSince(start), "ms");
  }
  std::printf("widget.lines %d lines\n", editor.LineCount());

  TPaintCounter counter;
  widget.viewport()->installEventFilter(&counter);
  {
    const auto start = Clock::now();
    const double cpuStart = ThreadCpuMs();
    widget.show();
    while (counter.paints == 0) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    WidgetMetric("first_paint_ms", MsSince(start), "ms");
    WidgetMetric("first_paint_cpu_ms", ThreadCpuMs() - cpuStart, "ms");
  }
  widget.setFocus();
  QCoreApplication::processEvents();
  std::printf("widget.visible_rows %d rows\n", editor.VisibleRows());

  // The thumb dragged from the top to the bottom of its range, one frame per position.
  {
    QScrollBar* bar = widget.verticalScrollBar();
    const int frames = 600;
    const int maximum = bar->maximum();
    std::vector<double> times;
    std::vector<double> cpu;
    bar->setSliderDown(true);
    for (int i = 1; i <= frames; ++i) {
      const int position =
          1 + static_cast<int>(static_cast<std::int64_t>(maximum - 1) * i / frames);
      const int before = counter.paints;
      const auto start = Clock::now();
      const double cpuStart = ThreadCpuMs();
      bar->setSliderPosition(position);
      QCoreApplication::processEvents();
      times.push_back(MsSince(start));
      cpu.push_back(ThreadCpuMs() - cpuStart);
      if (counter.paints == before) std::abort();  // a frame that painted nothing
    }
    bar->setSliderDown(false);
    if (editor.TopLine() != editor.LineCount() - editor.VisibleRows() + 1) std::abort();
    WidgetMetric("scroll_frame_ms", Median(times), "ms (median)");
    WidgetMetric("scroll_frame_worst_ms", Worst(times), "ms");
    WidgetMetric("scroll_frame_cpu_ms", Median(cpu), "ms (median)");
    WidgetMetric("scroll_frame_cpu_worst_ms", Worst(cpu), "ms");
  }

  // Keys typed into a line in the middle of the text, each until its row is painted.
  {
    editor.MoveCaretTo(editor.LineCount() / 2, 10, smCollapse);
    QCoreApplication::processEvents();
    std::vector<double> times;
    std::vector<double> cpu;
    for (int i = 0; i < 2000; ++i) {
      const int before = counter.paints;
      const auto start = Clock::now();
      const double cpuStart = ThreadCpuMs();
      QTest::keyClick(&widget, static_cast<char>('a' + i % 26));
      times.push_back(MsSince(start));
      cpu.push_back(ThreadCpuMs() - cpuStart);
      if (counter.paints == before) std::abort();  // the row was not painted again
    }
    QCoreApplication::processEvents();
    WidgetMetric("keystroke_ms", Median(times), "ms (median)");
    WidgetMetric("keystroke_worst_ms", Worst(times), "ms");
    WidgetMetric("keystroke_cpu_ms", Median(cpu), "ms (median)");
    WidgetMetric("keystroke_cpu_worst_ms", Worst(cpu), "ms");
  }
  {
    // Select All offers the whole text as the primary selection, in the desktop's line ends.
    const auto start = Clock::now();
    editor.SelectAll(ceAtStart);
    widget.Input().PrimarySelection().Offer();
    WidgetMetric("select_all_offered_ms", MsSince(start), "ms");
  }
  MeasureKeysWithRecovery();
  return 0;
}
