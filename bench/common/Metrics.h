// What every benchmark prints and how it stops: "metric value unit" lines, a failed check
// ending the run, durations in milliseconds.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace benchlib {

using Clock = std::chrono::steady_clock;

inline void Metric(const char* name, double value, const char* unit) {
  std::printf("%s %.3f %s\n", name, value, unit);
  std::fflush(stdout);
}

inline void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "check failed: %s\n", what);
    std::exit(3);
  }
}

inline double Ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

}  // namespace benchlib
