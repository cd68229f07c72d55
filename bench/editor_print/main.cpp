// Benchmark of printing: the generated text of 10 MB printed whole to a PDF file through
// QPrinter as the editor prints (text device layout, 1024-character cut, tabs expanded),
// in pages per second of wall and of thread CPU time.
#define ZYN_BENCH_TEXT_MB 10
#define ZYN_BENCH_SUFFIX ""
#include "bench/common/GeneratedText.h"

#include "editor/app/dialogs/EditorPrinter.h"
#include "editor/engine/CustomEditor.h"

#include <QApplication>
#include <QFileInfo>
#include <QPrinter>

#include <cstdio>
#include <cstdlib>
#include <ctime>

using namespace zyn;

namespace {

using namespace benchtext;

void PrintMetric(const char* name, double value, const char* unit) {
  std::printf("editor_print.%s %.3f %s\n", name, value, unit);
  std::fflush(stdout);
}

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  EnsureGenerated();

  TZynCustomEditor editor;
  const std::string data = ReadAll(FileName);
  ForEachLine(data, [&](const char* p, std::int32_t n) {
    if (editor.AppendPara(std::string_view(p, static_cast<std::size_t>(n))) != oeOk) std::abort();
  });
  std::printf("editor_print.lines %d lines\n", editor.LineCount());

  const TZynFont font("DejaVu Sans Mono", 10);
  // A first small job takes the font and PDF engine start-up off the figures.
  {
    TZynCustomEditor small;
    if (small.InsertTextAtCaret("warm up\n\tabc \xC3\xA9\xE6\x97\xA5") != oeOk) std::abort();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName("editor_print_warm.pdf");
    PrintEditorText(printer, small, prAll, font);
  }

  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setOutputFileName("editor_print.pdf");
  const auto start = Clock::now();
  const double cpuStart = ThreadCpuMs();
  const int pages = PrintEditorText(printer, editor, prAll, font);
  const double ms = MsSince(start);
  const double cpuMs = ThreadCpuMs() - cpuStart;
  std::printf("editor_print.pages %d pages\n", pages);
  PrintMetric("print_ms", ms, "ms");
  PrintMetric("pages_per_s", pages / (ms / 1000.0), "pages/s");
  PrintMetric("pages_per_cpu_s", pages / (cpuMs / 1000.0), "pages/s");
  PrintMetric("pdf_mb", static_cast<double>(QFileInfo("editor_print.pdf").size()) / 1e6, "MB");
  return 0;
}
