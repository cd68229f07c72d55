// The recovery files below the windows: their layout and checks, the folder shared by the
// runs, the writer thread and the copy of a text in slices.
#include "editor/app/RecoveryFile.h"
#include "editor/app/RecoveryFolder.h"
#include "editor/app/RecoverySnapshot.h"
#include "editor/app/RecoveryWriter.h"

#include "tests/support/FileBytes.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace zyn {

// It stands in namespace zyn so that gtest finds it by argument-dependent lookup and can print a
// record when EXPECT_EQ fails. Stamp is not printed, so two records that look alike in a failure
// may still differ there.
std::ostream& operator<<(std::ostream& out, const TRecoveryRecord& r) {
  return out << "{" << r.FileName << "|" << r.Caption << "|" << r.ChangedMs << "|" << r.Text << "}";
}

}  // namespace zyn

namespace {

using namespace zyn;
using namespace zyn::test;
namespace fs = std::filesystem;

// The stamp is taken from the disk during this call, so a test that wants the file to count as
// unchanged must write it first.
TRecoveryRecord Sample(const std::string& fileName) {
  TRecoveryRecord r;
  r.FileName = fileName;
  r.Caption = "notes.txt";
  r.Stamp = TFileStamp::Of(fileName);
  // More than 32 bits can hold, so a reader that narrowed the value would not give it back.
  r.ChangedMs = 1'799'999'123'456;
  // Holds a backslash followed by an n beside real line breaks, an empty line, and a last line
  // without a break: each must come back as it was.
  r.Text = "first line\nsecond \\n line\n\nlast";
  return r;
}

TEST(RecoveryFile, WrittenAndReadBackWhole) {
  const ScratchDir dir("recovery-rw");
  WriteFileBytes(dir / "notes.txt", "first line\n");
  const TRecoveryRecord record = Sample(dir / "notes.txt");
  TFileSystem files;
  ASSERT_EQ(WriteRecoveryFile(files, dir / "a.zrec", record), 0);
  const TRecoveryRead read = ReadRecoveryFile(files, dir / "a.zrec");
  EXPECT_EQ(read.State, rcReadable) << read.Problem;
  EXPECT_EQ(read.Record, record);
}

// The header is read by lines, so a raw line break in the caption would end its value early. The
// caption also has a backslash before an r next to a real carriage return, which must not be taken
// for one another. FileName stays empty, as for a document never saved.
TEST(RecoveryFile, NamesWithLineBreaksAndAnUntitledDocumentComeBack) {
  TRecoveryRecord record;
  record.Caption = "odd\nname\\r\r";
  record.Text = "";
  const TRecoveryRead read = ParseRecovery(FormatRecovery(record));
  EXPECT_EQ(read.State, rcReadable) << read.Problem;
  EXPECT_EQ(read.Record, record);
}

TEST(RecoveryFile, ADamagedFileIsSaidSoAndGivesNoText) {
  const std::string good = FormatRecovery(Sample("/nowhere/notes.txt"));
  // The first empty line ends the header and the text starts right after it. The sample text has
  // an empty line of its own, but find stops at the earlier one.
  const std::size_t textAt = good.find("\n\n") + 2;
  std::string flipped = good;
  // Turns the s of "first" into S. The length stays the same, so only a check of the content can
  // notice it.
  flipped[textAt + 3] ^= 0x20;
  std::string badNumber = good;
  // "ChangedMs: " is 11 characters long, so this replaces the first character of its value.
  badNumber.replace(badNumber.find("ChangedMs: ") + 11, 1, "x");
  struct Case {
    const char* name;
    std::string bytes;
    const char* problem;
  };
  // The cut at 60 bytes has to fall inside the header, and the cut of 3 bytes inside the text; a
  // change to the layout or to the sample must keep both so.
  const Case cases[] = {
      {"empty", "", "it does not start as a recovery file"},
      {"another version", "ZynEdit recovery 2\n", "it was written by another version of ZynEdit"},
      {"cut in the header", good.substr(0, 60), "it ends before its text"},
      {"cut in the text", good.substr(0, good.size() - 3), "its text is cut short"},
      {"bytes added", good + "x", "it holds more than its text"},
      {"a text byte changed", flipped, "its text was changed or damaged on the disk"},
      {"a number spoiled", badNumber, "a value of its header is missing or cannot be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TRecoveryRead read = ParseRecovery(c.bytes);
    EXPECT_EQ(read.State, rcDamaged);
    EXPECT_EQ(read.Problem, c.problem);
    // A damaged file gives back an empty record, not the part that could be read.
    EXPECT_EQ(read.Record, TRecoveryRecord{});
  }
}

TEST(RecoveryFile, AFileChangedOrGoneSinceIsSaidSo) {
  struct Case {
    const char* name;
    void (*change)(const std::string& path);
    TRecoveryState state;
  };
  // The state speaks of the document's own file, not of the recovery file, which stays whole in
  // all three cases. The text written since is also longer, 23 bytes against 11.
  const Case cases[] = {
      {"unchanged", [](const std::string&) {}, rcReadable},
      {"written since",
       [](const std::string& path) { WriteFileBytes(path, "another program's text\n"); },
       rcFileChanged},
      {"removed since", [](const std::string& path) { fs::remove(path); }, rcFileChanged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScratchDir dir("recovery-changed");
    WriteFileBytes(dir / "notes.txt", "first line\n");
    TFileSystem files;
    // The sample takes its stamp here, before the change below, which is what makes the change
    // visible on reading.
    ASSERT_EQ(WriteRecoveryFile(files, dir / "a.zrec", Sample(dir / "notes.txt")), 0);
    c.change(dir / "notes.txt");
    EXPECT_EQ(ReadRecoveryFile(files, dir / "a.zrec").State, c.state);
  }
}

TEST(RecoveryFile, ALinkAtTheNameIsReplacedNotFollowed) {
  const ScratchDir dir("recovery-link");
  WriteFileBytes(dir / "precious.txt", "the user's own text\n");
  fs::create_symlink(dir / "precious.txt", dir / "a.zrec");
  TFileSystem files;
  ASSERT_EQ(WriteRecoveryFile(files, dir / "a.zrec", Sample("")), 0);
  EXPECT_EQ(FileBytes(dir / "precious.txt"), "the user's own text\n");
  EXPECT_FALSE(fs::is_symlink(dir / "a.zrec"));
  // And a link is not read through either.
  fs::remove(dir / "a.zrec");
  fs::create_symlink(dir / "precious.txt", dir / "a.zrec");
  EXPECT_EQ(ReadRecoveryFile(files, dir / "a.zrec").State, rcDamaged);
}

TEST(RecoveryFile, TheDifferenceShowsTheLinesReplacedAndBrought) {
  struct Case {
    const char* name;
    const char* before;
    const char* after;
    const char* difference;
  };
  // The last argument of RecoveryDifference, 2 here, limits the lines shown of a run: of four
  // added lines, two are shown and two counted. An empty text counts as one empty line, hence the
  // bare "- ". Line endings are not compared, so the CR LF case reports only the added c.
  const Case cases[] = {
      {"same", "a\nb\n", "a\nb\n", ""},
      {"one line changed", "a\nb\nc", "a\nB\nc", "@ line 2\n- b\n+ B\n"},
      {"CR LF on disk, LF recovered", "a\r\nb\r\n", "a\nb\nc\n", "@ line 3\n+ c\n"},
      {"lines added to an empty file", "", "x\ny", "@ line 1\n- \n+ x\n+ y\n"},
      {"long runs are cut", "", "1\n2\n3\n4", "@ line 1\n- \n+ 1\n+ 2\n+ ... (2 more lines)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RecoveryDifference(c.before, c.after, 2), c.difference);
  }
}

TEST(RecoveryFolder, MadeOpenToTheUserAloneAndLinksRefused) {
  const ScratchDir dir("recovery-folder");
  // The parent "state" does not exist yet either, so the call has to make both levels.
  const std::string folder = dir / "state/zyn";
  ASSERT_EQ(MakePrivateFolder(folder), 0);
  EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
  ::chmod(folder.c_str(), 0755);
  // A folder that already exists with wider permissions is narrowed again, not just accepted.
  ASSERT_EQ(MakePrivateFolder(folder), 0);
  EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
  fs::create_directory(dir / "elsewhere");
  fs::create_directory_symlink(dir / "elsewhere", dir / "linked");
  EXPECT_NE(MakePrivateFolder(dir / "linked"), 0);
  WriteFileBytes(dir / "file", "x");
  EXPECT_NE(MakePrivateFolder(dir / "file"), 0);
}

TEST(RecoveryFolder, OffersOnlyTheFilesOfEndedRuns) {
  const ScratchDir dir("recovery-runs");
  const std::string folder = dir / "zyn";
  TFileSystem files;
  std::string endedFile;
  std::string liveFile;
  // Held by pointer so that this run can be ended in the middle of the test, while the other
  // folders are still open.
  auto live = std::make_unique<TRecoveryFolder>(files, folder);
  ASSERT_EQ(live->Open(), 0);
  liveFile = live->NewFileName();
  ASSERT_EQ(WriteRecoveryFile(files, liveFile, Sample("")), 0);
  {
    // The end of this scope ends the run but leaves its file behind, which makes the file an
    // orphan.
    TRecoveryFolder ended(files, folder);
    ASSERT_EQ(ended.Open(), 0);
    endedFile = ended.NewFileName();
    ASSERT_EQ(WriteRecoveryFile(files, endedFile, Sample("")), 0);
  }
  // A file that is not a recovery file's name is left alone.
  WriteFileBytes(folder + "/README", "x");

  TRecoveryFolder next(files, folder);
  ASSERT_EQ(next.Open(), 0);
  std::vector<TOrphanRecovery> orphans = next.FindOrphans();
  // Two recovery files lie in the folder, but the one of the live run is held back.
  ASSERT_EQ(orphans.size(), 1u);
  EXPECT_EQ(orphans[0].Path, endedFile);
  EXPECT_EQ(orphans[0].Read.State, rcReadable);
  // A run starting meanwhile does not offer what this one has claimed.
  {
    TRecoveryFolder meanwhile(files, folder);
    ASSERT_EQ(meanwhile.Open(), 0);
    EXPECT_TRUE(meanwhile.FindOrphans().empty());
  }
  // The lock of a run killed before it wrote anything goes once nobody holds it.
  WriteFileBytes(folder + "/12_34_56.lock", "");
  WriteFileBytes(folder + "/12_34_57.lock", "");
  fs::last_write_time(folder + "/12_34_56.lock",
                      fs::file_time_type::clock::now() - std::chrono::minutes(5));
  (void)next.FindOrphans();
  EXPECT_FALSE(fs::exists(folder + "/12_34_56.lock"));
  EXPECT_TRUE(fs::exists(folder + "/12_34_57.lock")) << "a lock made moments ago stays";
  // Once the live run ends, its file is offered too; a discarded one is gone.
  ASSERT_EQ(next.Discard(endedFile), 0);
  EXPECT_FALSE(fs::exists(endedFile));
  live.reset();
  orphans = next.FindOrphans();
  ASSERT_EQ(orphans.size(), 1u);
  EXPECT_EQ(orphans[0].Path, liveFile);
}

TEST(RecoveryWriter, WritesAndRemovesInTheOrderGiven) {
  const ScratchDir dir("recovery-writer");
  TFileSystem files;
  TRecoveryRecord record = Sample("");
  {
    TRecoveryWriter writer(files);
    // Whether or not a version still waiting is replaced by a newer one, the last one given must
    // be on the disk at the end.
    for (int n = 0; n < 50; ++n) {
      record.Text = "version " + std::to_string(n);
      writer.Write(dir / "a.zrec", record);
      writer.Write(dir / "b.zrec", record);
    }
    // Were this to overtake a waiting write, b.zrec would appear again after its removal.
    writer.Remove(dir / "b.zrec");
    // The files are written on another thread; without waiting here the checks below would race
    // with it.
    writer.Flush();
    EXPECT_EQ(ReadRecoveryFile(files, dir / "a.zrec").Record.Text, "version 49");
    EXPECT_FALSE(fs::exists(dir / "b.zrec"));
    // Not flushed on purpose: the destructor at the end of the scope has to finish it.
    writer.Write(dir / "c.zrec", record);
    EXPECT_EQ(writer.LastError(), 0);
  }
  // The writer finishes what it was given before it ends.
  EXPECT_EQ(ReadRecoveryFile(files, dir / "c.zrec").State, rcReadable);
}

TEST(RecoveryWriter, AFailureIsKept) {
  TFileSystem files;
  TRecoveryWriter writer(files);
  writer.Write("/nonexistent-folder/a.zrec", Sample(""));
  // The outcome of a write is known only once the thread has tried it, so the error is asked for
  // after the flush.
  writer.Flush();
  EXPECT_NE(writer.LastError(), 0);
}

TEST(RecoverySnapshot, CopiesInSlicesAndStartsOverOnAChange) {
  struct Case {
    const char* name;
    const char* text;
  };
  const Case cases[] = {
      {"empty", ""},
      {"one line", "abc"},
      {"ends with a line break", "a\nb\n"},
      {"blank lines", "\n\nx\n\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TZynCustomEditor editor;
    ASSERT_EQ(SetRecoveredText(editor, c.text), 0);
    // A recovered text is not saved yet, so the editor must count it as modified.
    EXPECT_TRUE(editor.Modified());
    TRecoverySnapshot snapshot;
    // Starts at 1 because the call that returns true ends the loop without being counted in its
    // body.
    int steps = 1;
    while (!snapshot.Step(editor, 1)) ++steps;
    // One paragraph is copied a step: a text of three returns false, false, true. An empty text
    // still takes one step.
    EXPECT_EQ(steps, std::max(1, editor.ParaCount()));
    EXPECT_EQ(snapshot.Take(), c.text);
  }
  TZynCustomEditor editor;
  ASSERT_EQ(SetRecoveredText(editor, "one\ntwo\nthree"), 0);
  TRecoverySnapshot snapshot;
  // Only "one" is copied so far. Going on from there after the change below would mix the two
  // texts, as in "one\nfive".
  EXPECT_FALSE(snapshot.Step(editor, 1));
  ASSERT_EQ(SetRecoveredText(editor, "four\nfive"), 0);
  while (!snapshot.Step(editor, 1)) {}
  EXPECT_EQ(snapshot.Take(), "four\nfive");
}

}  // namespace
