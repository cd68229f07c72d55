// Small timing helpers the benchmarks share.
#pragma once

#include <algorithm>
#include <ctime>
#include <vector>

namespace benchtext {

// CPU time of this thread in milliseconds: on a machine that others load, it shows what a
// step costs apart from the time spent waiting for a processor.
inline double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

inline double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace benchtext
