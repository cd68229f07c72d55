// Copying an imported file to IMPORT and reading it into a source.
#include "scripts/runtime/ImportFile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "scripts/store/TextLineFile.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScratchDir.h"

namespace {

using namespace zyn;
namespace fs = std::filesystem;
using test::FileBytes;
using test::WriteFileBytes;

// Records the fractions it is told; cancels after `stopAfter` calls (never when negative).
class TRecordingProgress final : public TImportProgress {
public:
  // The default of -1 is negative, so a recorder made without an argument lets the work run to its
  // end.
  explicit TRecordingProgress(int stopAfter = -1) : stopAfter_(stopAfter) {}
  bool Continue(double fraction) override {
    fractions.push_back(fraction);
    // The fraction is recorded before the count is compared, so the call that cancels is in the
    // list too. With a stopAfter of 2 the first call gives 1 < 2 and goes on, the second gives 2 <
    // 2 and cancels.
    return stopAfter_ < 0 || static_cast<int>(fractions.size()) < stopAfter_;
  }
  std::vector<double> fractions;

private:
  int stopAfter_;
};

// Writes the bytes as IMPORT in the test's folder, opens that file read-only and hands it to
// LoadImportFile. The open is checked with EXPECT_TRUE because the ASSERT macros can't be used in
// a function that returns a value.
TLoadResult Load(const test::ScratchDir& dir, const std::string& bytes, TImportProgress& progress) {
  WriteFileBytes(dir / "IMPORT", bytes);
  TTextLineFile file(dir / "IMPORT", "IMPORT");
  EXPECT_TRUE(file.Open(laReadOnly));
  return LoadImportFile(file, progress);
}

TEST(ImportFile, LoadsTheFileByTheReadingRules) {
  const test::ScratchDir dir("import-load");
  struct Case {
    const char* name;
    std::string bytes;
    std::string text;
  };
  // Lines come out joined by CR LF with none after the last. Blank lines at the start are dropped,
  // but one between others stays: in the mixed case the CR after "c\r\n" ends an empty line, hence
  // the two CR LF before "d". Some literals are split because a hex escape would swallow a
  // following "e" as another digit.
  const Case cases[] = {
      {"three lines, the first blank", "\nsecond\nthird\n", "second\r\nthird"},
      {"CR LF line ends", "  one  \r\ntwo\r\n", "  one\r\ntwo"},
      {"no line end at the end", "a\nb", "a\r\nb"},
      {"CR line ends", "one\rtwo\r", "one\r\ntwo"},
      {"CR, LF and CR LF mixed", "a\rb\nc\r\n\rd", "a\r\nb\r\nc\r\n\r\nd"},
      {"empty file", "", ""},
      {"only blank lines", "  \n\n   \r\n", ""},
      {"a line of 300 characters", std::string(300, 'x') + "\nend\n",
       std::string(255, 'x') + "\r\nend"},
      {"Windows-1252", "caf\xE9\r\nna\xEFve \x93quoted\x94\r\n",
       "caf\xC3\xA9\r\nna\xC3\xAFve \xE2\x80\x9Cquoted\xE2\x80\x9D"},
      {"UTF-8 with accents",
       "caf\xC3\xA9\nStra\xC3\x9F"
       "e \xE2\x82\xAC\n",
       "caf\xC3\xA9\r\nStra\xC3\x9F"
       "e \xE2\x82\xAC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TRecordingProgress progress;
    const TLoadResult loaded = Load(dir, c.bytes, progress);
    EXPECT_EQ(loaded.step.status, isDone);
    EXPECT_EQ(loaded.text.Text(), c.text);
    // This has to stop the test, as back() on an empty vector is undefined. Even the empty file
    // must report once.
    ASSERT_FALSE(progress.fractions.empty());
    EXPECT_DOUBLE_EQ(progress.fractions.back(), 1.0);
  }
}

TEST(ImportFile, StopsReadingOnceTheTextIsFull) {
  const test::ScratchDir dir("import-full");
  // 40,000 characters without blanks in lines of 100, then much more that is never needed.
  std::string bytes;
  // The letter changes from line to line, so a line lost or doubled would show in the comparison.
  for (int i = 0; i < 400; ++i) bytes += std::string(100, static_cast<char>('a' + i % 26)) + "\n";
  std::string joined;
  // Each step is 101 bytes, 100 characters and their LF, and the LF is replaced by the CR LF that
  // the loaded text uses.
  for (std::size_t at = 0; at < bytes.size(); at += 101) {
    if (!joined.empty()) joined += "\r\n";
    joined += bytes.substr(at, 100);
  }
  bytes += std::string(2'000'000, 'z') + "\n";
  TRecordingProgress progress;
  const TLoadResult loaded = Load(dir, bytes, progress);
  // A joined line takes 102 characters, so 313 of them fill 31,926 and the limit falls 74
  // characters into the next one. The cut is made inside a line.
  EXPECT_EQ(loaded.text.Text(), joined.substr(0, 32000));
  EXPECT_TRUE(loaded.text.TextCut());
  EXPECT_LT(loaded.text.LinesRead(), 400u) << "reading stopped at the limit";
  // The last fraction is the closing 1.0, so the one before it tells how far reading came. The
  // short lines are 40,400 of about 2,040,000 bytes, some 2 percent.
  EXPECT_LT(progress.fractions[progress.fractions.size() - 2], 0.1)
      << "the last line of 2 MB was never reached";
}

TEST(ImportFile, AHugeSingleLineIsReadPastNotHeld) {
  const test::ScratchDir dir("import-oneline");
  TRecordingProgress progress;
  // The limit of 255 characters counts "head " too, which leaves 250 for the letters. That "next"
  // follows directly shows that the rest of the long line is skipped, not split into more lines.
  const std::string huge = "head " + std::string(5'000'000, 'h') + "\r\nnext\r\n";
  const TLoadResult loaded = Load(dir, huge, progress);
  EXPECT_EQ(loaded.text.Text(), "head " + std::string(250, 'h') + "\r\nnext");
  EXPECT_EQ(loaded.text.LinesCut(), 1u);
}

TEST(ImportFile, CancelKeepsWhatWasRead) {
  const test::ScratchDir dir("import-cancel");
  // The second report cancels, and the second line is still in the text, so a line is kept before
  // its report is made.
  TRecordingProgress progress(2);
  const TLoadResult loaded = Load(dir, "one\ntwo\nthree\nfour\n", progress);
  EXPECT_EQ(loaded.step.status, isCancelled);
  EXPECT_EQ(loaded.text.Text(), "one\r\ntwo");
}

TEST(ImportFile, CopyReplacesTheScratchFileWholeOrNotAtAll) {
  const test::ScratchDir dir("import-copy");
  const std::string big(3'500'000, 'q');
  WriteFileBytes(dir / "chosen.txt", big);
  WriteFileBytes(dir / "IMPORT", "old import");
  TRecordingProgress progress;
  ASSERT_EQ(ReplaceByCopy(dir / "chosen.txt", dir.Path().string(), "IMPORT", progress).status,
            isDone);
  EXPECT_EQ(FileBytes(dir.Path() / "IMPORT"), big);
  EXPECT_GE(progress.fractions.size(), 3u) << "told piece by piece";
  EXPECT_DOUBLE_EQ(progress.fractions.back(), 1.0);

  // Puts the old content back, since the copy above has replaced it and the checks below need
  // something that must survive.
  WriteFileBytes(dir / "IMPORT", "old import");
  // Cancels at the very first report. IMPORT must still hold its old bytes then, so a copy may not
  // write into it before it is complete.
  TRecordingProgress cancelling(1);
  EXPECT_EQ(ReplaceByCopy(dir / "chosen.txt", dir.Path().string(), "IMPORT", cancelling).status,
            isCancelled);
  EXPECT_EQ(FileBytes(dir.Path() / "IMPORT"), "old import");

  const TImportStepResult missing =
      ReplaceByCopy(dir / "missing.txt", dir.Path().string(), "IMPORT", progress);
  EXPECT_EQ(missing.status, isFailed);
  EXPECT_FALSE(missing.errorText.empty());
  EXPECT_EQ(ReplaceByCopy(dir.Path().string(), dir.Path().string(), "IMPORT", progress).status,
            isFailed)
      << "a folder is no file to import";
  EXPECT_EQ(FileBytes(dir.Path() / "IMPORT"), "old import");
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.Path())) ++entries;
  // The two are chosen.txt and IMPORT. Counting at the end covers the finished copy, the cancelled
  // one and both failed ones.
  EXPECT_EQ(entries, 2u) << "no temporary file is left behind";
}

}  // namespace
