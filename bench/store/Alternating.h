// Two sides of a comparison timed alternately in the same run, the side that goes first
// changing every round, so that what else the machine does weighs on both alike.
#pragma once
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace zyn::bench {

inline double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The median of the rounds' own ratios.
inline double MedianRatio(const std::vector<double>& a, const std::vector<double>& b) {
  std::vector<double> ratios;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) ratios.push_back(a[i] / b[i]);
  return Median(std::move(ratios));
}

// Mean time of fn over reps runs, in milliseconds.
inline double TimeMs(const std::function<void()>& fn, int reps) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < reps; ++i) fn();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
             .count() /
         reps;
}

inline void Metric(const std::string& name, double value, const char* unit) {
  std::printf("%s %.4f %s\n", name.c_str(), value, unit);
  std::fflush(stdout);
}

// Times a and b alternately over `rounds` rounds of `reps` runs each; fills their times.
inline void Alternate(int rounds, int reps, const std::function<void()>& a,
                      const std::function<void()>& b, std::vector<double>& timesA,
                      std::vector<double>& timesB) {
  for (int r = 0; r < rounds; ++r) {
    if (r % 2 == 0) {
      timesA.push_back(TimeMs(a, reps));
      timesB.push_back(TimeMs(b, reps));
    } else {
      timesB.push_back(TimeMs(b, reps));
      timesA.push_back(TimeMs(a, reps));
    }
  }
}

}  // namespace zyn::bench
