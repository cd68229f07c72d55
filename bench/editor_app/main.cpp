// Benchmark of the ZynEdit program: the time from a process start to its main window shown
// with a 1 MB file painted (the benchmark starts itself again as the program, so that the
// figure holds the process start, the toolkit's start-up and the file's load), and the time
// an Open of the generated 100 MB text takes to its first painted frame, until its text is
// whole and until all of it is wrapped.
#include "bench/common/GeneratedText.h"
#include "bench/common/Timing.h"

#include "editor/app/ZynApplication.h"
#include "editor/app/ZynChild.h"
#include "editor/app/ZynMain.h"
#include "editor/engine/ParaList.h"
#include "editor/widget/QtFixedFamilies.h"
#include "editor/widget/QtTextFileEditor.h"

#include <QApplication>
#include <QTimer>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

extern char** environ;

using namespace zyn;

namespace {

using namespace benchtext;

const char* const SmallFile = "editor_app-1mb.txt";

double MonotonicMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void Metric(const char* name, double value, const char* unit) {
  std::printf("editor_app.%s %.3f %s\n", name, value, unit);
  std::fflush(stdout);
}

// Notes the first paint of an editor that holds text.
class TFirstPaint : public QObject {
public:
  bool painted = false;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !painted) {
      auto* editor = qobject_cast<TQtTextFileEditor*>(watched->parent());
      if (editor && editor->Editor().ByteCount() > 0) painted = true;
    }
    return QObject::eventFilter(watched, event);
  }
};

// The first megabyte of the generated text, in whole lines.
void MakeSmallFile() {
  const std::string data = ReadAll(FileName);
  std::size_t end = std::min<std::size_t>(data.size(), 1'000'000);
  while (end < data.size() && data[end - 1] != '\n') ++end;
  std::FILE* out = std::fopen(SmallFile, "wb");
  if (!out || std::fwrite(data.data(), 1, end, out) != end || std::fclose(out) != 0) std::abort();
}

// The program as main starts it, with the file on its command line; prints the monotonic
// time at which the file's first frame was painted.
int RunAsProgram(int argc, char** argv, const char* file) {
  TZynApplication app(argc, argv);
  LoadQtFixedFontFamilies();
  TFirstPaint paint;
  app.installEventFilter(&paint);
  TMainForm form({file});
  form.show();
  while (!paint.painted) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  // The paint that was noted has run to its end once its event returned.
  QCoreApplication::processEvents();
  std::printf("%.6f\n", MonotonicMs());
  std::fflush(stdout);
  return 0;
}

// Starts this program as ZynEdit on the small file; the milliseconds to its painted frame.
double StartOnce(const char* self) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) std::abort();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  std::string arg0 = self;
  std::string mode = "--as-program";
  std::string file = SmallFile;
  char* args[] = {arg0.data(), mode.data(), file.data(), nullptr};
  pid_t pid = 0;
  const double start = MonotonicMs();
  if (posix_spawn(&pid, self, &actions, nullptr, args, environ) != 0) std::abort();
  close(pipeFds[1]);
  std::string out;
  char buffer[256];
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
    out.append(buffer, static_cast<std::size_t>(n));
  close(pipeFds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  posix_spawn_file_actions_destroy(&actions);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || out.empty()) std::abort();
  return std::strtod(out.c_str(), nullptr) - start;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc == 3 && std::strcmp(argv[1], "--as-program") == 0) {
    int programArgc = 1;
    return RunAsProgram(programArgc, argv, argv[2]);
  }
  EnsureGenerated();
  MakeSmallFile();

  // Start-up: the first start pays for cold caches of the disk and the font database.
  (void)StartOnce(argv[0]);
  std::vector<double> starts;
  for (int i = 0; i < 7; ++i) starts.push_back(StartOnce(argv[0]));
  Metric("start_ms", Median(starts), "ms");

  TZynApplication app(argc, argv);
  LoadQtFixedFontFamilies();
  TFirstPaint paint;
  app.installEventFilter(&paint);
  std::vector<double> opens;
  std::vector<double> opensCpu;
  std::vector<double> loads;
  std::vector<double> plainLoads;
  std::vector<double> opensNoWrap;
  std::vector<double> wholes;
  std::vector<double> wrapped;
  std::vector<double> longestTurns;
  // Three rounds as the program starts (Wordwrap on), then three with Wordwrap off, which
  // shows what the wrapping of every paragraph at load costs.
  for (int round = 0; round < 6; ++round) {
    const bool wrap = round < 3;
    // The same file read by the text file editor alone (no window, no word wrap), in the
    // same run: what the machine gives at this moment.
    {
      TZynTextFileEditor plain;
      const double plainStart = MonotonicMs();
      plain.LoadFromFile(FileName);
      plainLoads.push_back(MonotonicMs() - plainStart);
    }
    TMainForm form;
    form.resize(1000, 800);
    form.show();
    if (!wrap) form.MenuAction(QStringLiteral("Wordwrap"))->trigger();
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    paint.painted = false;
    const double start = MonotonicMs();
    const double cpuStart = ThreadCpuMs();
    form.OpenOrShow({QString::fromLatin1(FileName)});
    loads.push_back(MonotonicMs() - start);
    while (!paint.painted) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::processEvents();
    if (!wrap) {
      opensNoWrap.push_back(MonotonicMs() - start);
      continue;
    }
    opens.push_back(MonotonicMs() - start);
    opensCpu.push_back(ThreadCpuMs() - cpuStart);
    // The rest of the file is read while the window answers; this is when the text is whole.
    // The longest turn of the event loop meanwhile is the longest a key or a paint waits.
    double turn = MonotonicMs();
    double longestTurn = 0;
    while (form.ActiveDocument() && form.ActiveDocument()->LoadPercent()) {
      QCoreApplication::processEvents();
      const double now = MonotonicMs();
      longestTurn = std::max(longestTurn, now - turn);
      turn = now;
    }
    wholes.push_back(MonotonicMs() - start);
    longestTurns.push_back(longestTurn);
    // And the lines past the first screens are wrapped in steps after it.
    while (form.ActiveDocument() && form.ActiveDocument()->Editor1().Editor().Text().WrapPending())
      QCoreApplication::processEvents();
    wrapped.push_back(MonotonicMs() - start);
  }
  Metric("open_100mb_ms", Median(opens), "ms");
  // The thread's CPU time: on a loaded machine the wall clock also holds the time it waited
  // for a processor.
  Metric("open_100mb_cpu_ms", Median(opensCpu), "ms");
  // Of that, the window made and the file read (and wrapped), before the event loop paints it.
  Metric("open_100mb_load_ms", Median(loads), "ms");
  Metric("plain_load_100mb_ms", Median(plainLoads), "ms");
  Metric("open_vs_plain_load", Median(opens) / Median(plainLoads), "x");
  Metric("open_100mb_nowrap_ms", Median(opensNoWrap), "ms");
  Metric("open_100mb_whole_ms", Median(wholes), "ms");
  Metric("open_whole_vs_plain_load", Median(wholes) / Median(plainLoads), "x");
  Metric("open_100mb_longest_turn_ms", Median(longestTurns), "ms");
  Metric("open_100mb_wrapped_ms", Median(wrapped), "ms");
  Metric("open_wrapped_vs_plain_load", Median(wrapped) / Median(plainLoads), "x");
  return 0;
}
