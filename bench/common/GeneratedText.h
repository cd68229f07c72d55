// The text both editor benchmarks measure: about 100 MB in 1.5 million lines of mixed
// length with tabs and some UTF-8, generated from a fixed seed, and the plain ways of
// reading it back. A benchmark built with ZYN_BENCH_TEXT_MB and ZYN_BENCH_SUFFIX measures a
// text of another size (the same generator, continued) and marks its figures.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <string>

#include <sys/stat.h>

namespace benchtext {

#ifndef ZYN_BENCH_TEXT_MB
#define ZYN_BENCH_TEXT_MB 100
#define ZYN_BENCH_SUFFIX ""
#endif
#define ZYN_BENCH_STRINGIFY2(x) #x
#define ZYN_BENCH_STRINGIFY(x) ZYN_BENCH_STRINGIFY2(x)

constexpr std::size_t TargetSize = std::size_t{ZYN_BENCH_TEXT_MB} * 1'000'000;
const char* const FileName = "textstore-" ZYN_BENCH_STRINGIFY(ZYN_BENCH_TEXT_MB) "mb.txt";
// Appended to every figure's name: empty for the default size, "_1gb" for the large run.
const char* const Suffix = ZYN_BENCH_SUFFIX;

using Clock = std::chrono::steady_clock;

inline double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Words of source-like text: mostly ASCII, sometimes accented or East Asian words.
inline void Generate(const char* path) {
  static const char* const words[] = {"the",
                                      "script",
                                      "value",
                                      "return",
                                      "if",
                                      "else",
                                      "end",
                                      "loop",
                                      "x",
                                      "y",
                                      "count",
                                      "name",
                                      "=",
                                      "+",
                                      "(a)",
                                      "[i]",
                                      "--",
                                      "note:",
                                      "caf\xC3\xA9",
                                      "na\xC3\xAFve",
                                      "\xE2\x82\xAC"
                                      "10",
                                      "\xE6\x97\xA5\xE6\x9C\xAC",
                                      "stra\xC3\x9F"
                                      "e",
                                      "done;"};
  std::mt19937 rnd(20261220);
  std::string out;
  out.reserve(TargetSize + 1024);
  std::string line;
  while (out.size() < TargetSize) {
    const unsigned kind = rnd() % 100;
    std::size_t length = kind < 25   ? rnd() % 11
                         : kind < 75 ? 30 + rnd() % 61
                         : kind < 95 ? 90 + rnd() % 41
                                     : 130 + rnd() % 171;
    line.clear();
    for (unsigned tabs = rnd() % 4; tabs > 0 && line.size() < length; --tabs) line += '\t';
    while (line.size() < length) {
      line += words[rnd() % std::size(words)];
      line += ' ';
    }
    line.resize(length);
    // Never end on half a UTF-8 sequence.
    while (!line.empty() && (static_cast<unsigned char>(line.back()) & 0xC0) == 0x80)
      line.pop_back();
    while (!line.empty() && static_cast<unsigned char>(line.back()) >= 0xC0) line.pop_back();
    out += line;
    out += '\n';
  }
  std::ofstream(path, std::ios::binary).write(out.data(), static_cast<std::streamsize>(out.size()));
}

inline std::string ReadAll(const char* path) {
  std::string data;
  std::FILE* file = std::fopen(path, "rb");
  if (!file) return data;
  std::fseek(file, 0, SEEK_END);
  data.resize(static_cast<std::size_t>(std::ftell(file)));
  std::fseek(file, 0, SEEK_SET);
  const std::size_t got = std::fread(data.data(), 1, data.size(), file);
  data.resize(got);
  std::fclose(file);
  return data;
}

// Calls each line (without its line end) of data.
template <typename F>
void ForEachLine(const std::string& data, F&& f) {
  const char* p = data.data();
  const char* end = p + data.size();
  while (p < end) {
    const char* lf =
        static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
    const char* stop = lf ? lf : end;
    const char* contentEnd = stop > p && stop[-1] == '\r' ? stop - 1 : stop;
    f(p, static_cast<std::int32_t>(contentEnd - p));
    p = lf ? lf + 1 : end;
  }
}

// Generates the text unless a complete copy is already there.
inline void EnsureGenerated(const char* path = FileName) {
  struct stat info {};
  if (stat(path, &info) != 0 || static_cast<std::size_t>(info.st_size) < TargetSize) Generate(path);
}

}  // namespace benchtext
