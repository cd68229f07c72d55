// Times the reports on the store benchmark's generated library: every page of the name and
// type reports formed, the types report, Cancel pressed to reading stopped, one script of
// 64,000 characters to its pages, writing the name report as a PDF file, and the gaps between
// the progress window's repaints while the name report runs in the frame.
// Prints "metric value unit" lines. Usage: bench_reports [scripts] (default 100000).
#include "scripts/windows/Main.h"
#include "bench/common/GeneratedLibrary.h"
#include "bench/common/Metrics.h"
#include "scripts/kit/WindowRuntime.h"
#include "scripts/kit/WindowServices.h"
#include "scripts/reports/PrintReport.h"
#include "scripts/reports/ReportDocument.h"
#include "scripts/reports/ReportOutput.h"
#include "scripts/reports/ReportPreview.h"
#include "scripts/reports/ReportRun.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QTest>
#include <QTimer>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

using namespace zyn;
using benchlib::Clock;

class TQuietListener final : public TOpenListener {
public:
  void OpenStep(const TOpenEvent& event) override {
    std::fprintf(stderr, "open step %d on %s: %s\n", static_cast<int>(event.step),
                 event.file.c_str(), event.errorText.c_str());
    if (EndsOpen(event.step)) std::exit(2);
  }
};

using benchlib::Check;
using benchlib::Metric;
using benchlib::Ms;

double RssMb() {
  long pages = 0;
  long resident = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double PeakRssMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Runs a report to its end; the time it took in milliseconds, and its document.
double RunReport(const TReportRequest& request, std::unique_ptr<TReportDocument>& document) {
  TReportRun run(request, ProgramStoreConfig());
  const auto start = Clock::now();
  run.Start();
  run.Wait();
  const double ms = Ms(Clock::now() - start);
  Check(run.Result().Ok(), "the report read its file");
  document = run.TakeDocument();
  Check(document != nullptr, "the report formed its pages");
  return ms;
}

// Counts the paint events of the widgets it watches and the longest wait between two of them.
class TPaintWatch final : public QObject {
public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      const auto now = Clock::now();
      if (paints > 0 && Ms(now - last) > 200 && qEnvironmentVariableIsSet("ZYN_REPORTS_GAPS"))
        std::fprintf(stderr, "progress gap %.0f ms after %d paints\n", Ms(now - last), paints);
      if (paints > 0) longestGapMs = std::max(longestGapMs, Ms(now - last));
      last = now;
      ++paints;
    }
    return QObject::eventFilter(watched, event);
  }
  int paints = 0;
  double longestGapMs = 0;
  Clock::time_point last;
};

// The name report from the frame's menu: the progress window repaints throughout.
void WindowRun() {
  TMain frame;
  frame.resize(1200, 900);
  frame.show();
  frame.Start();
  QApplication::processEvents();
  const auto start = Clock::now();
  frame.StartProcedure(QStringLiteral("PrintSCR:Script_Name"));
  TPrintReport* report = nullptr;
  for (QMdiSubWindow* sub : frame.MdiArea()->subWindowList())
    if (auto* r = qobject_cast<TPrintReport*>(sub->widget())) report = r;
  Check(report != nullptr, "the progress window is shown");
  TPaintWatch watch;
  // The bar and the percentage beside it: the window shows its progress through either.
  report->Bar()->installEventFilter(&watch);
  report->Percentage()->installEventFilter(&watch);
  // How long the UI thread is ever away from its event loop meanwhile.
  QTimer beat;
  double longestBeatMs = 0;
  auto lastBeat = Clock::now();
  QObject::connect(&beat, &QTimer::timeout, [&] {
    const auto now = Clock::now();
    longestBeatMs = std::max(longestBeatMs, Ms(now - lastBeat));
    lastBeat = now;
  });
  beat.start(10);
  Check(QTest::qWaitFor([&] { return report->Preview() != nullptr; }, 600000), "preview");
  Metric("reports.by_name_window_s", Ms(Clock::now() - start) / 1000.0, "s");
  Metric("reports.progress_repaints", watch.paints, "paints");
  Metric("reports.progress_gap_ms", watch.longestGapMs, "ms");
  Metric("reports.ui_thread_gap_ms", longestBeatMs, "ms");
  report->Preview()->close();
  QApplication::processEvents();
  frame.close();
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
  const std::filesystem::path dir = std::filesystem::current_path() / "bench-reports-data";
  // ZYN_REPORTS_REUSE=1 keeps the library an earlier run of the same size generated.
  const bool reuse = qEnvironmentVariableIntValue("ZYN_REPORTS_REUSE") == 1 &&
                     std::filesystem::exists(dir / "SCRIPTS.sqlite");
  if (!reuse) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  QApplication app(argc, argv);
  QDir::setCurrent(QString::fromStdString(dir.string()));
  ProgramStoreConfig().directory = dir.string();
  ProgramSettings() = TSettings{};
  TWindowServices& services = TWindowServices::Current();
  services.ShowMessage = [](QWidget*, const TMessage& m) {
    std::fprintf(stderr, "message: %s: %s\n", m.title.c_str(), m.text.c_str());
    return m.defaultButton;
  };

  TScriptsRecord longScript;
  {
    TQuietListener listener;
    TStoreSession loader(ProgramStoreConfig(), listener);
    Check(loader.Open(fiScripts) && loader.Open(fiTypes), "open for loading");
    const auto start = Clock::now();
    benchlib::TGeneratedLibrary library;
    if (!reuse) Check(benchlib::LoadLibrary(loader, count, library), "load");
    // The one long script: a name that sorts among the generated ones, 64,000 characters.
    std::mt19937 rng(99);
    longScript.Name = "Script2500";
    longScript.Description = "The longest script";
    longScript.Revision = 5000000;
    longScript.Date = 72000;
    longScript.Script_Type = "Type3";
    longScript.Extension = "E3";
    while (longScript.Source.size() < kSourceWidth)
      longScript.Source += benchlib::MakeSource(rng, false);
    longScript.Source.resize(kSourceWidth);
    if (!reuse) {
      Check(loader.AddScript(longScript).Ok(), "add the long script");
      Metric("reports.load_s", Ms(Clock::now() - start) / 1000.0, "s");
    }
    Metric("reports.scripts", count + 1, "rows");
  }
  if (qEnvironmentVariableIntValue("ZYN_REPORTS_WINDOW_ONLY") == 1) {
    WindowRun();
    return 0;
  }
  const QPageSize letter(QPageSize::Letter);

  std::unique_ptr<TReportDocument> byName;
  {
    TReportRequest r{rkScriptsByName, {}, letter};
    malloc_trim(0);
    const double before = RssMb();
    const double cpuBefore = CpuSeconds();
    Metric("reports.by_name_s", RunReport(r, byName) / 1000.0, "s");
    // The worker is the one thread at work meanwhile: the process's CPU time is its own, which
    // other work on a shared machine does not stretch as it stretches the wall clock.
    Metric("reports.by_name_cpu_s", CpuSeconds() - cpuBefore, "s");
    Metric("reports.by_name_pages", byName->PageCount(), "pages");
    // What the formed pages hold for the preview (the printed fields of every row), with the
    // memory the worker's store session let go of handed back first.
    malloc_trim(0);
    Metric("reports.by_name_document_mb", RssMb() - before, "MB");
    Metric("reports.by_name_peak_rss_mb", PeakRssMb(), "MB");
  }
  {
    std::unique_ptr<TReportDocument> byType;
    TReportRequest r{rkScriptsByType, {}, letter};
    Metric("reports.by_type_s", RunReport(r, byType) / 1000.0, "s");
    std::unique_ptr<TReportDocument> types;
    TReportRequest t{rkTypes, {}, letter};
    Metric("reports.types_ms", RunReport(t, types), "ms");
  }
  {
    // Cancel pressed in the middle of reading until the worker has stopped, five times.
    double worst = 0;
    double sum = 0;
    const int runs = 5;
    for (int i = 0; i < runs; ++i) {
      TReportRun run({rkScriptsByName, {}, letter}, ProgramStoreConfig());
      run.Start();
      const std::int64_t at = (count / 4) * (i + 1) / runs + 1000;
      while (run.Progress().done < at && !run.Finished())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      Check(!run.Finished(), "still reading when cancelled");
      const auto pressed = Clock::now();
      run.Cancel();
      run.Wait();
      const double ms = Ms(Clock::now() - pressed);
      worst = std::max(worst, ms);
      sum += ms;
      Check(run.TakeDocument() == nullptr, "a cancelled report forms nothing");
    }
    Metric("reports.cancel_ms", worst, "ms");
    Metric("reports.cancel_mean_ms", sum / runs, "ms");
  }
  {
    TReportRequest r{rkScript, longScript, letter};
    std::unique_ptr<TReportDocument> script;
    double best = 1e9;
    for (int i = 0; i < 5; ++i) best = std::min(best, RunReport(r, script));
    Check(script->BandCount() == 1, "the long script printed once");
    Metric("reports.print_script_ms", best, "ms");
    Metric("reports.print_script_pages", script->PageCount(), "pages");
    const QString pdf = QDir::current().filePath(QStringLiteral("script.pdf"));
    const auto start = Clock::now();
    Check(WriteReportPdf(*script, pdf, QStringLiteral("Script")).ok, "script PDF written");
    Metric("reports.print_script_pdf_ms", Ms(Clock::now() - start), "ms");
  }
  {
    const QString pdf = QDir::current().filePath(QStringLiteral("by_name.pdf"));
    const auto start = Clock::now();
    Check(WriteReportPdf(*byName, pdf, QStringLiteral("By Name")).ok, "name report PDF written");
    Metric("reports.by_name_pdf_s", Ms(Clock::now() - start) / 1000.0, "s");
    Metric("reports.by_name_pdf_mb",
           static_cast<double>(std::filesystem::file_size(pdf.toStdString())) / 1e6, "MB");
  }
  byName.reset();

  WindowRun();
  return 0;
}
