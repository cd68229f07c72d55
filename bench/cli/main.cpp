// Times the commands of scripts as a shell runs them, on the store benchmark's 100,000
// generated scripts: from the start of the process to the source of one script on standard
// output (cli.show_ms), and to the last line of a search that finds 1 % of the scripts
// (cli.search_ms); the median of several runs each, beside their goals.
// Prints "metric value unit" lines. Usage: bench_cli [scripts] (default 100000).
#include "bench/common/GeneratedLibrary.h"
#include "bench/common/Metrics.h"
#include "bench/common/Timing.h"
#include "scripts/store/StoreSession.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

extern char** environ;

namespace {

using namespace zyn;
using benchlib::Check;
using benchlib::Metric;

constexpr int kRuns = 15;

class TQuietListener final : public TOpenListener {
public:
  void OpenStep(const TOpenEvent& event) override {
    std::fprintf(stderr, "open step %d of %s: %s\n", int(event.step), event.file.c_str(),
                 event.errorText.c_str());
  }
};

struct TRun {
  double ms = 0;
  std::string out;
  int code = -1;
};

// Starts program with args, reads its standard output to the end and waits for it.
TRun RunCommand(const std::string& program, const std::vector<std::string>& args) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int pipeFds[2];
  Check(pipe(pipeFds) == 0, "a pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  TRun run;
  const auto start = benchlib::Clock::now();
  pid_t pid = 0;
  Check(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0,
        "scripts starts");
  close(pipeFds[1]);
  char buffer[1 << 16];
  for (ssize_t got; (got = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
    run.out.append(buffer, static_cast<std::size_t>(got));
  run.ms = benchlib::Ms(benchlib::Clock::now() - start);
  close(pipeFds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  posix_spawn_file_actions_destroy(&actions);
  return run;
}

double MedianRun(const std::string& program, const std::vector<std::string>& args,
                 const std::function<bool(const TRun&)>& check, const char* what) {
  std::vector<double> times;
  for (int i = 0; i < kRuns; ++i) {
    const TRun run = RunCommand(program, args);
    Check(run.code == 0 && check(run), what);
    times.push_back(run.ms);
  }
  return benchtext::Median(times);
}

std::size_t Lines(const std::string& text) {
  std::size_t lines = 0;
  for (const char c : text) lines += c == '\n';
  return lines;
}

}  // namespace

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
  const std::filesystem::path bin = std::filesystem::canonical("/proc/self/exe").parent_path();
  const std::string program = (bin / "scripts").string();
  const std::filesystem::path dir = std::filesystem::absolute("bench-cli-data");
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "cache");

  int withPhrase = 0;
  {
    TQuietListener listener;
    TStoreConfig config;
    config.directory = dir.string();
    TStoreSession loader(config, listener);
    Check(loader.Open(fiScripts) && loader.Open(fiTypes), "open for loading");
    benchlib::TGeneratedLibrary library;
    Check(benchlib::LoadLibrary(loader, count, library), "load");
    withPhrase = library.withPhrase;
    loader.Close(fiTypes);
    loader.Close(fiScripts);
  }
  Metric("cli.scripts", count, "rows");
  setenv("ZYN_DATA_DIR", dir.c_str(), 1);
  setenv("XDG_CACHE_HOME", (dir / "cache").c_str(), 1);
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");

  // One of the generated names, in the middle of the name order.
  const std::vector<std::string> show = {"show", "Script2500"};
  const double showMs = MedianRun(
      program, show, [](const TRun& r) { return r.out.size() > 3000; }, "show prints a source");
  Metric("cli.show_ms", showMs, "ms");
  Metric("cli.show_goal_ms", 50, "ms");

  const std::vector<std::string> search = {"search", benchlib::kFoundPhrase, "--format=tsv"};
  const double searchMs = MedianRun(
      program, search,
      [&](const TRun& r) { return Lines(r.out) == static_cast<std::size_t>(withPhrase); },
      "search prints every script with the phrase");
  Metric("cli.search_rows", withPhrase, "rows");
  Metric("cli.search_ms", searchMs, "ms");
  Metric("cli.search_goal_ms", 200, "ms");
  std::filesystem::remove_all(dir);
  return 0;
}
