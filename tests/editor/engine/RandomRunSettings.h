// The seeds and length of a seeded random test, from the environment for long runs:
// ZYN_RANDOM_SEED (the first seed), ZYN_RANDOM_SEEDS (how many) and ZYN_RANDOM_STEPS (steps
// per seed). Unset or unreadable values keep the test's own defaults.
#pragma once

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace zyn::test {

struct TRandomRun {
  unsigned FirstSeed;
  unsigned SeedCount;
  int Steps;

  [[nodiscard]] unsigned EndSeed() const { return FirstSeed + SeedCount; }
};

namespace detail {

template <typename T>
T EnvNumber(const char* name, T fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr) return fallback;
  const std::string_view s(text);
  T value{};
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return fallback;
  return value;
}

}  // namespace detail

// The test's defaults, overridden by whichever variables are set.
inline TRandomRun RandomRunFromEnvironment(TRandomRun defaults) {
  TRandomRun run = defaults;
  run.FirstSeed = detail::EnvNumber("ZYN_RANDOM_SEED", defaults.FirstSeed);
  run.SeedCount = detail::EnvNumber("ZYN_RANDOM_SEEDS", defaults.SeedCount);
  const int steps = detail::EnvNumber("ZYN_RANDOM_STEPS", defaults.Steps);
  run.Steps = steps > 0 ? steps : defaults.Steps;
  return run;
}

}  // namespace zyn::test
