// Benchmark of the file-bound editor on the generated 100 MB text: LoadFromFile until the text
// is in the control, against a plain read and split of the same file, and SaveToFile (with its
// temporary file, flushes and rename), against a plain write of the same bytes with one flush.
// Both sides of each ratio run in the same process, alternating, and the medians are shown.
#include "bench/common/BenchWindow.h"
#include "bench/common/GeneratedText.h"
#include "editor/engine/TextFileEditor.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace zyn;

namespace {

using namespace benchtext;

constexpr int Rounds = 3;
const char* const SavedName = "textfile-saved.txt";
const char* const PlainName = "textfile-plain.txt";

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void Metric(const char* name, double value, const char* unit) {
  std::printf("textfile.%s %.3f %s\n", name, value, unit);
}

double PlainReadAndSplit(std::size_t& lines) {
  const auto start = Clock::now();
  const std::string data = ReadAll(FileName);
  std::vector<std::string> split;
  ForEachLine(data, [&](const char* p, std::int32_t n) {
    split.emplace_back(p, static_cast<std::size_t>(n));
  });
  lines = split.size();
  return MsSince(start);
}

double PlainWrite(const std::string& bytes) {
  const auto start = Clock::now();
  const int fd = ::open(PlainName, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) std::abort();
  for (std::size_t at = 0; at < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + at, bytes.size() - at);
    if (n <= 0) std::abort();
    at += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) std::abort();
  return MsSince(start);
}

}  // namespace

int main() {
  EnsureGenerated();
  (void)ReadAll(FileName);  // the page cache holds the file for both sides

  TBenchWindow window;
  TZynTextFileEditor editor(&window);
  std::vector<double> readMs, loadMs, writeMs, saveMs, backupMs;
  std::size_t lines = 0;
  for (int round = 0; round < Rounds; ++round) {
    readMs.push_back(PlainReadAndSplit(lines));
    const auto start = Clock::now();
    editor.LoadFromFile(FileName);
    loadMs.push_back(MsSince(start));
  }
  editor.SaveToFile(SavedName);
  const std::string saved = ReadAll(SavedName);
  for (int round = 0; round < Rounds; ++round) {
    writeMs.push_back(PlainWrite(saved));
    const auto start = Clock::now();
    editor.SaveToFile(SavedName);
    saveMs.push_back(MsSince(start));
  }
  editor.SetMakeBackup(true);
  for (int round = 0; round < Rounds; ++round) {
    const auto start = Clock::now();
    editor.SaveToFile(SavedName);
    backupMs.push_back(MsSince(start));
  }

  std::printf("textfile.file_bytes %zu bytes\n", saved.size());
  std::printf("textfile.lines %zu lines\n", lines);
  std::printf("textfile.paragraphs %d paragraphs\n", editor.ParaCount());
  Metric("read_ms", Median(readMs), "ms");
  Metric("load_ms", Median(loadMs), "ms");
  Metric("load_vs_read", Median(loadMs) / Median(readMs), "ratio");
  Metric("write_ms", Median(writeMs), "ms");
  Metric("save_ms", Median(saveMs), "ms");
  Metric("save_vs_write", Median(saveMs) / Median(writeMs), "ratio");
  Metric("save_backup_ms", Median(backupMs), "ms");
  ::unlink(PlainName);
  ::unlink(SavedName);
  ::unlink("textfile-saved.BAK");
  return 0;
}
