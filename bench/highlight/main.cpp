// Benchmark of syntax highlighting on a generated 100,000-line C text held in the editor
// widget: the time from the text being in the control to its first coloured frame, a key
// press until its row is painted again, and the whole text coloured in one go; each figure
// also uncoloured, measured in the same run.
#include "bench/common/GeneratedText.h"
#include "bench/common/PaintCounter.h"
#include "bench/common/Timing.h"

#include "editor/widget/QtEditorWidget.h"

#include <QApplication>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace zyn;

namespace {

using namespace benchtext;

constexpr int LineCount = 100000;

void Metric(const char* name, double value, const char* unit) {
  std::printf("highlight.%s %.3f %s\n", name, value, unit);
  std::fflush(stdout);
}

// A C text of functions with comments, block comments, strings, numbers and directives.
std::vector<std::string> GeneratedC() {
  std::vector<std::string> lines;
  lines.reserve(LineCount);
  for (int f = 0; lines.size() < LineCount; ++f) {
    const std::string n = std::to_string(f);
    lines.push_back("/* Function " + n + " adds up the samples of a block,");
    lines.push_back("   skipping the ones marked empty. */");
    lines.push_back("#define LIMIT_" + n + " " + std::to_string(f % 97 + 3));
    lines.push_back("static int sum_" + n + "(const int *values, unsigned count) {");
    lines.push_back("\tint total = 0; // the running sum");
    lines.push_back("\tfor (unsigned i = 0; i < count && i < LIMIT_" + n + "; ++i) {");
    lines.push_back("\t\tif (values[i] != -1) total += values[i] * 0x" + std::to_string(f % 9) +
                    ";");
    lines.push_back("\t}");
    lines.push_back("\tprintf(\"sum %d of block " + n + "\\n\", total);");
    lines.push_back("\treturn total;");
    lines.push_back("}");
    lines.push_back("");
  }
  lines.resize(LineCount);
  return lines;
}

struct TFigures {
  double firstPaintMs = 0;
  double fullMs = 0;
  double keystrokeMs = 0;
  double keystrokeWorstMs = 0;
};

TFigures Run(const std::vector<std::string>& lines, const std::string& language) {
  TFigures figures;
  TQtEditorWidget widget;
  widget.resize(1000, 800);
  TZynCustomEditor& editor = widget.Editor();
  for (const std::string& line : lines)
    if (editor.AppendPara(line) != oeOk) std::abort();
  TPaintCounter counter;
  widget.viewport()->installEventFilter(&counter);
  {
    const auto start = Clock::now();
    if (!widget.SetSyntaxLanguage(language)) std::abort();
    widget.show();
    while (counter.paints == 0) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    figures.firstPaintMs = MsSince(start);
  }
  {
    // The background's work done at once, so that the keys below find every state known.
    const auto start = Clock::now();
    while (!editor.Syntax().ColourAhead(editor.Text(), LineCount)) {}
    figures.fullMs = MsSince(start);
  }
  widget.setFocus();
  std::vector<double> times;
  // Twenty keys into each of fifty lines in the middle of the text, as a word or two is typed.
  for (int i = 0; i < 1000; ++i) {
    if (i % 20 == 0) {
      editor.MoveCaretTo(editor.LineCount() / 2 + i / 20, 2, smCollapse);
      QCoreApplication::processEvents();
    }
    const int before = counter.paints;
    const auto start = Clock::now();
    QTest::keyClick(&widget, static_cast<char>('a' + i % 26));
    times.push_back(MsSince(start));
    if (counter.paints == before) std::abort();  // the row was not painted again
  }
  figures.keystrokeMs = Median(times);
  figures.keystrokeWorstMs = *std::max_element(times.begin(), times.end());
  return figures;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const std::vector<std::string> lines = GeneratedC();
  // The first window of a process pays for the font database and the glyph cache.
  (void)Run({"int warm_up = 1; /* x */"}, "c.lang");

  const TFigures plain = Run(lines, "");
  const TFigures coloured = Run(lines, "c.lang");
  Metric("first_paint_ms", coloured.firstPaintMs, "ms (goal under 50)");
  Metric("first_paint_plain_ms", plain.firstPaintMs, "ms");
  Metric("keystroke_ms", coloured.keystrokeMs, "ms (median, goal under 2)");
  Metric("keystroke_plain_ms", plain.keystrokeMs, "ms (median)");
  Metric("keystroke_worst_ms", coloured.keystrokeWorstMs, "ms");
  Metric("keystroke_plain_worst_ms", plain.keystrokeWorstMs, "ms");
  Metric("full_ms", coloured.fullMs, "ms");
  Metric("full_plain_ms", plain.fullMs, "ms");
  return 0;
}
