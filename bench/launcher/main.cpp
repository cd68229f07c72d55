// How long the suite's launcher takes to refuse a program that is nowhere to be found
// (the menu stays responsive) and to start one that is: on this machine's real PATH.
#include "common/Launcher.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

using Clock = std::chrono::steady_clock;

double MicrosecondsPerCall(int calls, const auto& call) {
  const auto start = Clock::now();
  for (int i = 0; i < calls; ++i) call();
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / calls;
}

}  // namespace

int main() {
  const zyn::TProgramLauncher launcher = zyn::TProgramLauncher::ForThisProcess();
  int refused = 0;
  const double missingUs = MicrosecondsPerCall(
      200, [&] { refused += launcher.StartCommandLine("NOSUCHPROGRAM.EXE") ? 0 : 1; });
  int started = 0;
  const double startUs =
      MicrosecondsPerCall(50, [&] { started += launcher.StartCommandLine("true") ? 1 : 0; });
  if (refused != 200 || started != 50) {
    std::fprintf(stderr, "launcher: %d of 200 refused, %d of 50 started\n", refused, started);
    return 1;
  }
  std::printf("launcher.missing_us %.1f us\n", missingUs);
  std::printf("launcher.start_us %.1f us\n", startUs);
  return 0;
}
