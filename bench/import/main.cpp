// Times an import as the user meets it: a generated 1 GB text file chosen in the import form
// (copied to IMPORT, read until the source is full, handed over through the clipboard) until
// the form holds the source, beside the copy to IMPORT alone on the same file, and the peak
// memory of the process; and the export of a 64,000-character source to its file (EXPORT
// written, copied to the name with a flush and a rename, EXPORT emptied). Both sides of the
// load run in the same process, alternating, and the medians are shown. Prints "metric value
// unit" lines.
#include "scripts/kit/WindowRuntime.h"
#include "scripts/kit/WindowServices.h"
#include "scripts/runtime/Globals.h"
#include "scripts/runtime/ImportFile.h"
#include "scripts/runtime/ScratchFolder.h"
#include "scripts/runtime/ScriptExport.h"
#include "scripts/store/Records.h"
#include "scripts/store/TextLineFile.h"
#include "scripts/windows/SelectImportFile.h"
#include "scripts/windows/SourceBox.h"
#include "scripts/windows/UpdateScripts.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <QApplication>
#include <QDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace zyn;
using Clock = std::chrono::steady_clock;

constexpr std::uint64_t kFileBytes = 1'000'000'000;
constexpr int kRounds = 6;
constexpr int kExports = 50;
const char* const kFileName = "import-1gb.txt";

void Metric(const char* name, double value, const char* unit) {
  std::printf("import.%s %.3f %s\n", name, value, unit);
  std::fflush(stdout);
}

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "check failed: %s\n", what);
    std::exit(3);
  }
}

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double PeakRssMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Lines of source-like text of mixed length, written in pieces: the generator holds no more
// than one piece.
void Generate(const std::string& path) {
  static const char* const words[] = {
      "procedure", "begin", "end;", "x",    ":=",          "count", "+",
      "1",         "if",    "then", "else", "caf\xC3\xA9", "\t",    "return"};
  std::mt19937 rnd(20261221);
  std::ofstream out(path, std::ios::binary);
  std::string piece;
  std::uint64_t written = 0;
  while (written < kFileBytes) {
    piece.clear();
    while (piece.size() < (1u << 20)) {
      const std::size_t length = rnd() % 100 < 20 ? rnd() % 10 : 20 + rnd() % 100;
      std::string line;
      while (line.size() < length) {
        line += words[rnd() % std::size(words)];
        line += ' ';
      }
      piece += line;
      piece += '\n';
    }
    out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
    written += piece.size();
  }
  Check(static_cast<bool>(out), "writing the generated file");
}

class TNoProgress final : public TImportProgress {
public:
  bool Continue(double) override { return true; }
};

constexpr std::uint64_t kOneLineBytes = 100'000'000;

void GenerateOneLine(const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  const std::string piece(1 << 20, 'w');
  for (std::uint64_t written = 0; written < kOneLineBytes; written += piece.size())
    out.write(piece.data(), static_cast<std::streamsize>(
                                std::min<std::uint64_t>(piece.size(), kOneLineBytes - written)));
  Check(static_cast<bool>(out), "writing the one-line file");
}

// LoadImportFile on path, checked to give a source of `chars` characters.
double ReadMs(const std::string& path, std::size_t chars) {
  TTextLineFile file(path, kImportFileName);
  Check(file.Open(laReadOnly).Ok(), "opening the file to read");
  TNoProgress none;
  const auto start = Clock::now();
  const TLoadResult loaded = LoadImportFile(file, none);
  const double ms = MsSince(start);
  Check(loaded.step.status == isDone && loaded.text.Characters() == chars, "the text read");
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  namespace fs = std::filesystem;
  const fs::path file = fs::absolute(kFileName);
  std::error_code ec;
  if (fs::file_size(file, ec) < kFileBytes || ec) Generate(file.string());
  const fs::path dir = fs::current_path() / "bench-import-data";
  fs::remove_all(dir);
  fs::create_directories(dir);

  QApplication app(argc, argv);
  QDir::setCurrent(QString::fromStdString(dir.string()));
  ProgramStoreConfig().directory = dir.string();
  ProgramSettings() = TSettings{};
  UseScratchFolderBase(dir / "scratch");
  TWindowServices& services = TWindowServices::Current();
  services.ShowMessage = [](QWidget*, const TMessage& m) {
    std::fprintf(stderr, "message: %s: %s\n", m.title.c_str(), m.text.c_str());
    std::exit(3);
    return m.defaultButton;
  };
  ImportFileChooser() = [&](QWidget*) { return QString::fromStdString(file.string()); };
  {
    // The page cache holds the file for both sides.
    TNoProgress none;
    Check(ReplaceByCopy(file.string(), dir.string(), kImportFileName, none).status == isDone,
          "warm-up copy");
  }

  std::vector<double> copyMs, loadMs;
  std::size_t sourceChars = 0;
  auto copy = [&] {
    TNoProgress none;
    const auto start = Clock::now();
    Check(ReplaceByCopy(file.string(), dir.string(), kImportFileName, none).status == isDone,
          "copy");
    copyMs.push_back(MsSince(start));
  };
  auto load = [&] {
    Globals().PendingRequest = InsertRecord;
    auto* form = new TFillScript(SelectImportFile);
    const auto start = Clock::now();
    Check(form->Start(), "the import form opens with a source");
    loadMs.push_back(MsSince(start));
    sourceChars = form->SourceBox()->StoredLength();
    form->EndWith(RequestCancelled);
    delete form;
    QApplication::processEvents();
  };
  // Each side goes first every other round: the disk's write-back of one run weighs on
  // whichever runs next.
  for (int round = 0; round < kRounds; ++round) {
    if (round % 2 == 0) {
      copy();
      load();
    } else {
      load();
      copy();
    }
  }
  Check(sourceChars == kImportTextChars, "the source holds 32000 characters");
  Metric("load_1gb_ms", Median(loadMs), "ms");
  Metric("copy_1gb_ms", Median(copyMs), "ms");
  Metric("load_over_copy", Median(loadMs) / Median(copyMs), "ratio");

  // The reading alone, on IMPORT as the copy left it, and on a file of one 100 MB line: both
  // stop holding text at what the source can take.
  const fs::path oneLine = fs::absolute("import-100mb-one-line.txt");
  if (fs::file_size(oneLine, ec) != kOneLineBytes || ec) GenerateOneLine(oneLine.string());
  std::vector<double> readMs, oneLineMs;
  for (int round = 0; round < kRounds; ++round) {
    readMs.push_back(ReadMs((dir / kImportFileName).string(), kImportTextChars));
    oneLineMs.push_back(ReadMs(oneLine.string(), kImportLineChars));
  }
  Metric("read_1gb_ms", Median(readMs), "ms");
  Metric("read_100mb_one_line_ms", Median(oneLineMs), "ms");
  Metric("peak_rss_mb", PeakRssMb(), "MB");

  TScriptsRecord script;
  script.Name = "Benchmark";
  script.Extension = "PAS";
  while (script.Source.size() < kSourceWidth) script.Source += "  x := x + 1; { counting }\r\n";
  script.Source.resize(kSourceWidth);
  const TScratchPlace scratch = ProgramScratchFolder().Place();
  std::vector<double> exportMs;
  for (int i = 0; i < kExports; ++i) {
    const auto start = Clock::now();
    Check(ExportScriptSource(script, {scratch.folder, scratch.error, dir.string()}, leLf).status ==
              esExported,
          "export");
    exportMs.push_back(MsSince(start));
  }
  Check(fs::file_size(dir / "Benchmark.PAS") == ExportBytes(script.Source, leLf).size(),
        "the exported file");
  Metric("export_ms", Median(exportMs), "ms");
  fs::remove(dir / kImportFileName, ec);
  return 0;
}
