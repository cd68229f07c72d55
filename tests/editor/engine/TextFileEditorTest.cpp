// The file-bound editor control on real files in a scratch folder: reading and writing rules,
// long lines, limits, backups, names, zero bytes, and saves that fail at every step without
// touching the file or its backup.
#include "editor/engine/TextFileEditor.h"

#include "common/Translate.h"

#include "editor/engine/CommandCodes.h"
#include "editor/engine/InOutError.h"
#include "editor/engine/TextFileNames.h"
#include "editor/engine/ZynExceptions.h"
#include "tests/editor/engine/FakeEditorPlatform.h"
#include "tests/support/FaultyFileSystem.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/WithoutDacOverride.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace zyn;
using namespace zyn::test;
using namespace std::string_literals;
namespace fs = std::filesystem;

// Drives a TZynTextFileEditor on real files in a scratch folder and compares the paragraphs in the
// control, the bytes on the disk and the control's state after each step. WriteFile prepares the
// input, the fixture's editor loads, edits and saves it, and ParasOf, ReadFile, Listing and ModeOf
// read the outcome back. The editor works through a file system that can be told to fail a chosen
// call, so error paths run on the same kind of folder as the plain ones. Within a test the editor
// keeps its settings and text from case to case, so the order of steps matters.
void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A file that cannot be opened gives nullopt, which differs from the empty string of an empty
// file, so a comparison with expected bytes also proves that the file exists.
std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The paragraphs joined with "|", control characters shown as <n>.
std::string ParasOf(const TZynCustomEditor& editor) {
  std::string out;
  for (std::int32_t p = 1; p <= editor.ParaCount(); ++p) {
    // The separator goes before each paragraph but the first, so a trailing "|" means that the
    // last paragraph is empty: "abc|" stands for two paragraphs.
    if (p > 1) out += '|';
    for (const char c : editor.GetPara(p)) {
      // Without the cast, bytes from 0x80 up would be negative where char is signed, and the UTF-8
      // and Latin-1 letters would be shown as numbers.
      if (static_cast<unsigned char>(c) < 32) {
        out += "<" + std::to_string(static_cast<int>(c)) + ">";
      } else {
        out += c;
      }
    }
  }
  return out;
}

// The names in the folder, sorted: a save must leave no temporary file behind.
std::vector<std::string> Listing(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
  // A directory is walked in no fixed order. Sorting makes the lists comparable and puts names
  // with a leading dot, such as a temporary file's, first.
  std::sort(names.begin(), names.end());
  return names;
}

// Returns the permission bits without the file type. stat follows symbolic links, so for a link
// this is the mode of its target.
mode_t ModeOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0);
  return info.st_mode & 07777;
}

// Runs the action and returns the text of what it throws. The placeholder returned otherwise
// matches no expected message, so an action that wrongly succeeds fails the comparison with a
// readable text.
std::string MessageOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(nothing raised)";
}

class TextFileEditorTest : public ::testing::Test {
protected:
  TextFileEditorTest() : dir_("textfile"), editor_(&window_, &fs_) {
    // The window reports a finished paint straight back to the editor, so a paint request is
    // answered without any real drawing.
    window_.onPaint = [this] { editor_.PaintFinished(); };
  }

  std::string Path(const std::string& leaf) const { return dir_ / leaf; }
  // A fresh editor with the given settings has read name.
  void Load(const std::string& name) { editor_.LoadFromFile(Path(name)); }
  // Sends the text byte by byte as typed characters. The cast keeps bytes above 0x7F in the range
  // 128 to 255. Right after a load the caret is at the start, so typing "x" into "abc" gives
  // "xabc".
  void Type(std::string_view text) {
    for (char c : text) editor_.ProcessCommand(ccTypedChar, static_cast<unsigned char>(c));
  }

  // The order of these members matters: editor_ holds pointers to window_ and fs_, so it must be
  // built after them and destroyed before them.
  ScratchDir dir_;
  TFakeEditorPlatform window_;
  TFaultyFileSystem fs_;
  TZynTextFileEditor editor_;
};

// Tests that never call SetMakeBackup rely on backups being off here, although the extension is
// already set.
TEST_F(TextFileEditorTest, StartsClosedWithTheDefaults) {
  EXPECT_EQ(editor_.BackupExt(), "BAK");
  EXPECT_EQ(editor_.FileName(), "");
  EXPECT_FALSE(editor_.MakeBackup());
  EXPECT_FALSE(editor_.IsOpen());
  EXPECT_EQ(editor_.LineEnd(), leLf);
  EXPECT_EQ(editor_.LoadNotices(), 0);
}

TEST_F(TextFileEditorTest, ReadsAndSavesByTheRules) {
  struct Case {
    const char* name;
    std::string file;
    bool trim;
    // Written as ParasOf shows it: "<10>" is a line feed kept inside a paragraph.
    const char* paras;
    // One CR LF makes the whole file a CR LF file. A bare LF is then part of a paragraph, a bare
    // CR ends a line and Ctrl-Z ends the text. In a file without CR LF, only LF ends lines and the
    // other two are plain characters.
    TLineEnd lineEnd;
    // Each paragraph is written with a line end, except an empty last one, which writes nothing.
    // So "abc|" saves as "abc" and one line end, and an empty text as no bytes at all.
    std::string saved;
  };
  const Case cases[] = {
      {"abc CR LF: five bytes back", "abc\r\n", true, "abc|", leCrLf, "abc\r\n"},
      {"abc alone gains a line end", "abc", true, "abc|", leLf, "abc\n"},
      {"two line ends: seven bytes back", "abc\r\n\r\n", true, "abc||", leCrLf, "abc\r\n\r\n"},
      {"bare LF inside a CR LF file", "a\nb\r\nc\r\n", true, "a<10>b|c|", leCrLf, "a\nb\r\nc\r\n"},
      {"LF file byte for byte", "one\ntwo\n\n\tthree\n", true, "one|two||<9>three|", leLf,
       "one\ntwo\n\n\tthree\n"},
      {"Ctrl-Z mid line ends the text",
       "ab\r\ncd\x1A"
       "ef\r\ngh",
       true, "ab|cd|", leCrLf, "ab\r\ncd\r\n"},
      {"trailing blanks trimmed", "a  \r\nb\t\r\n", true, "a|b|", leCrLf, "a\r\nb\r\n"},
      {"trailing blanks kept", "a  \r\nb\t\r\n", false, "a  |b<9>|", leCrLf, "a  \r\nb\t\r\n"},
      {"LF file keeps blanks untrimmed", "x \n y \n", false, "x | y |", leLf, "x \n y \n"},
      {"empty file", "", true, "", leLf, ""},
      {"bare CR ends a line in a CR LF file", "a\rb\r\n", true, "a|b|", leCrLf, "a\r\nb\r\n"},
      {"CR inside an LF file stays", "a\rb\n", true, "a<13>b|", leLf, "a\rb\n"},
      {"Ctrl-Z inside an LF file stays",
       "a\x1A"
       "b\n",
       true, "a<26>b|", leLf,
       "a\x1A"
       "b\n"},
      {"Latin-1 and UTF-8 bytes pass", "\xE9t\xE9\ncaf\xC3\xA9\n", true, "\xE9t\xE9|caf\xC3\xA9|",
       leLf, "\xE9t\xE9\ncaf\xC3\xA9\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(Path("in.txt"), c.file);
    // Set before the load, because blanks are trimmed while reading. ParasOf already shows the
    // trimmed text before anything is saved.
    editor_.SetTrimWhiteSpace(c.trim);
    Load("in.txt");
    EXPECT_TRUE(editor_.IsOpen());
    EXPECT_FALSE(editor_.Modified());
    EXPECT_EQ(ParasOf(editor_), c.paras);
    EXPECT_EQ(editor_.LineEnd(), c.lineEnd);
    EXPECT_EQ(editor_.Check(), "");
    editor_.SaveToFile(Path("out.txt"));
    EXPECT_EQ(ReadFile(Path("out.txt")), c.saved);
    // Saving under another path does not make it the control's file name.
    EXPECT_EQ(editor_.FileName(), Path("in.txt"));
  }
}

// The end mark is reported because the file has CR LF line ends. Notices belong to the latest
// load: reading the plain file afterwards clears them.
TEST_F(TextFileEditorTest, EndMarkIsNoted) {
  WriteFile(Path("z.txt"),
            "ab\r\ncd\x1A"
            "ef\r\n");
  Load("z.txt");
  EXPECT_EQ(editor_.LoadNotices(), lnEndMark);
  EXPECT_NE(LoadNoticeText(editor_.LoadNotices()).find("Ctrl-Z"), std::string::npos);
  WriteFile(Path("plain.txt"), "ab\r\n");
  Load("plain.txt");
  EXPECT_EQ(editor_.LoadNotices(), 0);
  EXPECT_EQ(LoadNoticeText(0), "");
}

TEST_F(TextFileEditorTest, LongLinesSplitWithoutLosingAByte) {
  struct Case {
    const char* name;
    int limit;
    bool trim;
    std::string line;
    // The expected byte lengths of the paragraphs made from the long line. With limit 100 and a
    // blank as byte 60, the break comes right after the blank, giving 60 and 90; trimming then
    // removes the blank and leaves 59. Without a blank the cut is at the limit, so 70000 bytes
    // give 32767 + 32767 + 4466.
    std::vector<std::size_t> pieces;
  };
  const std::string blankAt60 = std::string(59, 'a') + " " + std::string(90, 'b');
  const Case cases[] = {
      {"150 characters, blank at 60, trimmed", 100, true, blankAt60, {59, 90}},
      {"150 characters, blank at 60, kept", 100, false, blankAt60, {60, 90}},
      {"no blank: cut at the limit", 100, false, std::string(250, 'x'), {100, 100, 50}},
      {"exactly the limit stays whole", 100, false, std::string(100, 'x'), {100}},
      {"longer than the line buffer", 32767, false, std::string(70000, 'y'), {32767, 32767, 4466}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(Path("long.txt"), c.line + "\nend\n");
    editor_.SetParaLengthLimit(c.limit);
    editor_.SetTrimWhiteSpace(c.trim);
    Load("long.txt");
    // The two extra paragraphs are "end" and the empty one after the final line feed.
    ASSERT_EQ(editor_.ParaCount(), static_cast<std::int32_t>(c.pieces.size()) + 2);
    std::string joined;
    for (std::size_t k = 0; k < c.pieces.size(); ++k) {
      const auto para = editor_.GetPara(static_cast<std::int32_t>(k) + 1);
      EXPECT_EQ(para.size(), c.pieces[k]) << "piece " << k;
      joined += para;
    }
    EXPECT_EQ(editor_.GetPara(editor_.ParaCount() - 1), "end");
    // The mask leaves other notices out of the comparison. A line of exactly the limit is not
    // split and gives no notice.
    EXPECT_EQ(editor_.LoadNotices() & lnLinesSplit, c.pieces.size() > 1 ? lnLinesSplit : 0);
    // With trimming on, the blank at the break is lost on purpose, so the bytes can be compared
    // only for the untrimmed cases.
    if (!c.trim) {
      EXPECT_EQ(joined, c.line);
      editor_.SaveToFile(Path("long-out.txt"));
      const auto saved = ReadFile(Path("long-out.txt"));
      ASSERT_TRUE(saved);
      std::string withoutBreaks = *saved;
      // The splits are saved as real line ends. Once all line feeds are removed, what remains must
      // be the original bytes in their order.
      std::erase(withoutBreaks, '\n');
      EXPECT_EQ(withoutBreaks, c.line + "end");
    }
  }
}

TEST_F(TextFileEditorTest, LimitsStopTheLoad) {
  struct Case {
    const char* name;
    std::string file;
    std::int32_t paraLimit;
    std::int32_t byteLimit;
    const char* message;
    const char* parasRead;
  };
  const Case cases[] = {
      {"ParaLimit 3, four CR LF lines", "1\r\n2\r\n3\r\n4\r\n", 3, MaxLongInt,
       "Current operation will exceed the maximum number of allowed paragraphs", "kept"},
      {"ParaLimit 3, four LF lines", "1\n2\n3\n4\n", 3, MaxLongInt,
       "Current operation will exceed the maximum number of allowed paragraphs", "kept"},
      {"ParaLimit 3, three lines fit", "1\n2\n3\n", 3, MaxLongInt, nullptr, "1|2|3|"},
      {"ByteLimit 10", "12345\n67890\nabc\n", MaxLongInt, 10,
       "Current operation will exceed the maximum editor text size", "kept"},
      {"LF lines, then a CR LF decides after the stop", "1\n2\n3\n4\r\n", 1, MaxLongInt, nullptr,
       "1<10>2<10>3<10>4|"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(Path("lim.txt"), c.file);
    editor_.SetParaLimit(c.paraLimit);
    editor_.SetByteLimit(c.byteLimit);
    editor_.SetIsOpen(false);
    editor_.Clear(true);
    Type("kept");
    if (c.message) {
      try {
        Load("lim.txt");
        ADD_FAILURE() << "no error";
      } catch (const EEditorError& e) {
        EXPECT_STREQ(e.what(), c.message);
        EXPECT_EQ(e.ErrorCode(), 0);
      }
      EXPECT_FALSE(editor_.IsOpen());
    } else {
      Load("lim.txt");
      EXPECT_TRUE(editor_.IsOpen());
    }
    // Called directly on a closed control, a failed load leaves the text it had.
    EXPECT_EQ(ParasOf(editor_), c.parasRead);
    EXPECT_EQ(editor_.FileName(), Path("lim.txt"));
    EXPECT_EQ(editor_.Check(), "");
  }
}

// A load refused part way (a file too large for the text) on a closed control: the text,
// its history, its caret and what is known of its file are as before, and the lines read are
// freed.
TEST_F(TextFileEditorTest, AFailedLoadLeavesTheControlAsItWas) {
  WriteFile(Path("crlf.txt"), "a\r\n\x1A");
  Load("crlf.txt");
  editor_.SetFileName(Path("other"));  // closed, keeping the text read
  ASSERT_FALSE(editor_.IsOpen());
  Type("typed ");
  editor_.ProcessCommand(ccNewLine, 0);
  Type("more");
  const std::string text = ParasOf(editor_);
  std::int32_t col = 0;
  const std::int32_t line = editor_.GetCaretPosition(col);
  WriteFile(Path("big.txt"), std::string(5000, 'x') + "\n" + std::string(5000, 'y') + "\n");
  editor_.SetByteLimit(8000);
  EXPECT_THROW(Load("big.txt"), EEditorError);
  EXPECT_EQ(ParasOf(editor_), text);
  EXPECT_EQ(editor_.ByteCount(), static_cast<std::int64_t>(text.size()) + 2);
  EXPECT_TRUE(editor_.Modified());
  std::int32_t colAfter = 0;
  EXPECT_EQ(editor_.GetCaretPosition(colAfter), line);
  EXPECT_EQ(colAfter, col);
  EXPECT_EQ(editor_.LineEnd(), leCrLf);
  EXPECT_EQ(editor_.LoadNotices(), lnEndMark);
  EXPECT_EQ(editor_.Check(), "");
  // The history survived with the text: every edit can still be taken back.
  while (editor_.CanUndo()) editor_.Undo();
  EXPECT_EQ(ParasOf(editor_), "a|");
}

// Opening through SetIsOpen differs from calling LoadFromFile on a closed control: the lines read
// before the limit are thrown away. The error still reaches the caller, and the wait cursor that
// was shown must be taken down on the way out.
TEST_F(TextFileEditorTest, FailedLoadThroughIsOpenEmptiesTheText) {
  WriteFile(Path("four.txt"), "1\r\n2\r\n3\r\n4\r\n");
  editor_.SetParaLimit(3);
  editor_.SetFileName(Path("four.txt"));
  EXPECT_THROW(editor_.SetIsOpen(true), EEditorError);
  EXPECT_FALSE(editor_.IsOpen());
  EXPECT_EQ(ParasOf(editor_), "");
  EXPECT_EQ(window_.waitCursorDepth, 0);
  EXPECT_GT(window_.waitCursorShown, 0);
}

TEST_F(TextFileEditorTest, OpenFailuresNameTheCause) {
  ::mkdir(Path("folder").c_str(), 0755);
  ::mkfifo(Path("pipe").c_str(), 0644);
  struct Case {
    const char* name;
    std::string file;
    const char* message;
  };
  // Opening a pipe that has no writer normally blocks, so that case would hang the test if the
  // load simply waited for data. The last name has 300 characters, more than the 255 bytes a Linux
  // file name may have.
  const Case cases[] = {
      {"missing file", Path("missing.txt"), "File not found"},
      {"missing folder", Path("nofolder/x.txt"), "File not found"},
      {"a folder", Path("folder"), "File access denied"},
      {"a named pipe", Path("pipe"), "Not a regular file"},
      {"too long a name", Path(std::string(300, 'n')), "Invalid filename"},
  };
  WriteFile(Path("good.txt"), "kept\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Directly on a closed control the old text stays; through IsOpen it goes.
    Load("good.txt");
    editor_.SetIsOpen(false);
    Load("good.txt");
    editor_.SetFileName(c.file);
    // Setting another name has closed the control. This load opens it again with "kept" as its
    // text, so the failing load below starts from an open control.
    editor_.LoadFromFile(Path("good.txt"));
    try {
      editor_.LoadFromFile(c.file);
      ADD_FAILURE() << "no error";
    } catch (const EInOutError& e) {
      EXPECT_STREQ(e.what(), c.message);
      EXPECT_EQ(e.FileName(), c.file);
    }
    EXPECT_FALSE(editor_.IsOpen());
    EXPECT_EQ(editor_.FileName(), c.file);
    EXPECT_EQ(ParasOf(editor_), "");  // the control was open, so the text was cleared
    // Brings the control back to a readable file, so that the next case does not start from the
    // failed name.
    editor_.SetFileName(Path("good.txt"));
    editor_.LoadFromFile(Path("good.txt"));
    editor_.SetIsOpen(false);
    editor_.LoadFromFile(Path("good.txt"));
  }
}

// A file that cannot be opened leaves the typed text of a closed control alone, but the control
// still takes the new name.
TEST_F(TextFileEditorTest, FailedLoadOnAClosedControlKeepsItsText) {
  Type("typed");
  EXPECT_THROW(editor_.LoadFromFile(Path("missing.txt")), EInOutError);
  EXPECT_EQ(ParasOf(editor_), "typed");
  EXPECT_FALSE(editor_.IsOpen());
  EXPECT_EQ(editor_.FileName(), Path("missing.txt"));
}

TEST_F(TextFileEditorTest, ReadAndCloseFailuresRaise) {
  WriteFile(Path("r.txt"), "abc\n");
  struct Case {
    const char* name;
    TFaultyFileSystem::TCall call;
    int error;
    const char* message;
  };
  // EIO is 5 on Linux and is reported by its number, while EMFILE has a text of its own. A failing
  // close counts as a failed load even though all bytes were read by then.
  const Case cases[] = {
      {"read fails", TFaultyFileSystem::fcRead, EIO, "I/O error 5"},
      {"close fails", TFaultyFileSystem::fcClose, EIO, "I/O error 5"},
      {"open fails: too many files", TFaultyFileSystem::fcOpenRead, EMFILE, "Too many open files"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs_.Fail(c.call, c.error);
    EXPECT_EQ(MessageOf([&] { Load("r.txt"); }), c.message);
    EXPECT_FALSE(editor_.IsOpen());
    // The fault is removed before the next case sets its own, so each case has only one failing
    // call.
    fs_.Reset();
    EXPECT_EQ(window_.waitCursorDepth, 0);
  }
}

// An empty name is neither an error nor a reason to touch the text: loading, saving and opening
// return before the wait cursor is even shown, and Modified stays set.
TEST_F(TextFileEditorTest, EmptyNamesDoNothing) {
  Type("x");
  editor_.LoadFromFile("");
  editor_.SaveToFile("");
  editor_.SetIsOpen(true);
  EXPECT_EQ(ParasOf(editor_), "x");
  EXPECT_FALSE(editor_.IsOpen());
  EXPECT_TRUE(editor_.Modified());
  EXPECT_EQ(window_.waitCursorShown, 0);
}

// Modified refers to the last save under any name: it is cleared although a.txt, still the
// control's file, holds the older "abc".
TEST_F(TextFileEditorTest, SaveClearsModifiedAndKeepsTheName) {
  WriteFile(Path("a.txt"), "abc\n");
  Load("a.txt");
  Type("x");
  EXPECT_TRUE(editor_.Modified());
  editor_.SaveToFile(Path("b.txt"));
  EXPECT_FALSE(editor_.Modified());
  EXPECT_EQ(editor_.FileName(), Path("a.txt"));
  EXPECT_TRUE(editor_.IsOpen());
  EXPECT_EQ(ReadFile(Path("b.txt")), "xabc\n");
  EXPECT_EQ(ReadFile(Path("a.txt")), "abc\n");
  // Undoing the typing after the save makes the text differ from the file again.
  editor_.Undo();
  EXPECT_TRUE(editor_.Modified());
}

// The line end is applied when saving, so the same two paragraphs can be written either way, and
// the last one gains a line end too. Closing the control drops the CR LF found in a file and
// returns to LF.
TEST_F(TextFileEditorTest, NewTextsUseLfAndTheLineEndCanBeChosen) {
  Type("one");
  editor_.ProcessCommand(ccNewLine, 0);
  Type("two");
  editor_.SaveToFile(Path("new.txt"));
  EXPECT_EQ(ReadFile(Path("new.txt")), "one\ntwo\n");
  editor_.SetLineEnd(leCrLf);
  editor_.SaveToFile(Path("new.txt"));
  EXPECT_EQ(ReadFile(Path("new.txt")), "one\r\ntwo\r\n");
  WriteFile(Path("crlf.txt"), "a\r\n");
  Load("crlf.txt");
  editor_.SetIsOpen(false);
  EXPECT_EQ(editor_.LineEnd(), leLf);
}

TEST_F(TextFileEditorTest, PermissionsAndOwnerAreKept) {
  WriteFile(Path("p.txt"), "old\n");
  ::chmod(Path("p.txt").c_str(), 0640);
  Load("p.txt");
  Type("n");
  editor_.SaveToFile(Path("p.txt"));
  EXPECT_EQ(ReadFile(Path("p.txt")), "nold\n");
  EXPECT_EQ(ModeOf(Path("p.txt")), 0640u);
  ::chmod(Path("p.txt").c_str(), 0604);
  // The mode was changed after the load, so this save must take it from the file as it is now and
  // not from what the load saw.
  editor_.SaveToFile(Path("p.txt"));
  EXPECT_EQ(ModeOf(Path("p.txt")), 0604u);
  // A new file gets the usual permissions of the process.
  const mode_t mask = ::umask(022);
  // The umask belongs to the whole process, so it is fixed just for this save and then restored.
  // The usual 0666 without the bits of 022 gives 0644.
  editor_.SaveToFile(Path("fresh.txt"));
  ::umask(mask);
  EXPECT_EQ(ModeOf(Path("fresh.txt")), 0644u);
}

TEST_F(TextFileEditorTest, SavingThroughASymbolicLinkWritesItsTarget) {
  ::mkdir(Path("real").c_str(), 0755);
  WriteFile(Path("real/target.txt"), "old\n");
  ::chmod(Path("real/target.txt").c_str(), 0600);
  // A relative link target counts from the folder of the link, not from the working directory.
  // abs-link leads to rel-link and that to the file, so the save has to follow two links.
  ASSERT_EQ(::symlink("real/target.txt", Path("rel-link").c_str()), 0);
  ASSERT_EQ(::symlink(Path("rel-link").c_str(), Path("abs-link").c_str()), 0);
  ASSERT_EQ(::symlink("real/dangling.txt", Path("dangling").c_str()), 0);
  editor_.SetMakeBackup(true);
  Load("abs-link");
  Type("n");
  editor_.SaveToFile(Path("abs-link"));
  EXPECT_TRUE(fs::is_symlink(Path("abs-link")));
  EXPECT_TRUE(fs::is_symlink(Path("rel-link")));
  EXPECT_EQ(ReadFile(Path("real/target.txt")), "nold\n");
  EXPECT_EQ(ModeOf(Path("real/target.txt")), 0600u);
  // The backup is named after the target and lies beside it, not beside the link.
  EXPECT_EQ(ReadFile(Path("real/target.BAK")), "old\n");
  EXPECT_EQ(Listing(dir_.Path() / "real"), (std::vector<std::string>{"target.BAK", "target.txt"}));
  // A link whose target does not exist yet creates that target.
  editor_.SaveToFile(Path("dangling"));
  EXPECT_TRUE(fs::is_symlink(Path("dangling")));
  EXPECT_EQ(ReadFile(Path("real/dangling.txt")), "nold\n");
  // A loop of links is refused.
  ASSERT_EQ(::symlink("loop-b", Path("loop-a").c_str()), 0);
  ASSERT_EQ(::symlink("loop-a", Path("loop-b").c_str()), 0);
  EXPECT_EQ(MessageOf([&] { editor_.SaveToFile(Path("loop-a")); }), "Invalid filename");
}

TEST_F(TextFileEditorTest, BackupKeepsThePreviousVersion) {
  struct Case {
    const char* name;
    const char* file;
    const char* ext;
    const char* backup;  // nullptr: none made
  };
  // The backup name swaps the last extension for at most three characters of the given one, so
  // "OLDER" gives "x.OLD". NOTES.BAK would be its own backup and gets none. The comparison minds
  // letter case, so notes.bak is backed up to notes.BAK.
  const Case cases[] = {
      {"NOTES.TXT backs up to NOTES.BAK", "NOTES.TXT", "BAK", "NOTES.BAK"},
      {"no extension gets one", "README", "BAK", "README.BAK"},
      {"own extension is the backup's: none", "NOTES.BAK", "BAK", nullptr},
      {"other case of the backup extension", "notes.bak", "BAK", "notes.BAK"},
      {"extension cut to three characters", "x.txt", "OLDER", "x.OLD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScratchDir sub("backup");
    const std::string file = sub / c.file;
    WriteFile(file, "first\n");
    // An older backup is put in place first, to show that a save replaces it.
    if (c.backup) WriteFile(sub / c.backup, "older backup\n");
    editor_.SetBackupExt(c.ext);
    editor_.SetMakeBackup(true);
    editor_.LoadFromFile(file);
    Type("2");
    editor_.SaveToFile(file);
    EXPECT_EQ(ReadFile(file), "2first\n");
    if (c.backup) {
      EXPECT_EQ(ReadFile(sub / c.backup), "first\n");
      // The caret stands behind the "2", so the text becomes "23first". The second save moves
      // "2first" into the backup and "first" is gone: only one earlier version is kept.
      Type("3");
      editor_.SaveToFile(file);
      EXPECT_EQ(ReadFile(file), "23first\n");
      EXPECT_EQ(ReadFile(sub / c.backup), "2first\n");
      EXPECT_EQ(Listing(sub.Path()).size(), 2u);
    } else {
      EXPECT_EQ(Listing(sub.Path()), std::vector<std::string>{c.file});
    }
  }
}

// The real file system with the attributes of files kept in memory by inode, as a file system
// that keeps them does, or refused, as one that keeps none does.
class TAttributeFileSystem : public TFileSystem {
public:
  explicit TAttributeFileSystem(bool keeps) : keeps_(keeps) {}
  int ReadAttribute(const std::string& path, const std::string& key, std::string& value) override {
    struct stat info {};
    if (!keeps_) return ENOTSUP;
    if (::lstat(path.c_str(), &info) != 0) return errno;
    const auto found = attributes_.find({info.st_ino, key});
    if (found == attributes_.end()) return ENODATA;
    value = found->second;
    return 0;
  }
  int WriteAttribute(const std::string& path, const std::string& key,
                     const std::string& value) override {
    struct stat info {};
    if (!keeps_) return ENOTSUP;
    if (::lstat(path.c_str(), &info) != 0) return errno;
    attributes_[{info.st_ino, key}] = value;
    return 0;
  }

private:
  bool keeps_;
  std::map<std::pair<ino_t, std::string>, std::string> attributes_;
};

// Files of one stem saved in turn: a backup never replaces another file's backup, with or
// without attributes to tell whose a backup is.
TEST_F(TextFileEditorTest, FilesOfOneStemKeepTheirOwnBackups) {
  struct TSave {
    const char* file;
    const char* text;
  };
  struct Case {
    const char* name;
    bool attributes;
    std::vector<std::pair<std::string, std::string>> before;  // files there at the start
    std::vector<TSave> saves;
    std::vector<std::pair<std::string, std::string>> after;  // every file at the end
  };
  const std::vector<TSave> txtMdTxt = {
      {"notes.txt", "txt 2\n"}, {"notes.md", "md 2\n"}, {"notes.txt", "txt 3\n"}};
  const Case cases[] = {
      {"notes.txt, notes.md, notes.txt: attributes tell whose notes.BAK is",
       true,
       {{"notes.txt", "txt 1\n"}, {"notes.md", "md 1\n"}},
       txtMdTxt,
       {{"notes.BAK", "txt 2\n"},
        {"notes.md", "md 2\n"},
        {"notes.md.BAK", "md 1\n"},
        {"notes.txt", "txt 3\n"}}},
      {"the same without attributes: no unmarked backup is taken while another file may own it",
       false,
       {{"notes.txt", "txt 1\n"}, {"notes.md", "md 1\n"}},
       txtMdTxt,
       {{"notes.BAK", "txt 1\n"},
        {"notes.md", "md 2\n"},
        {"notes.md.BAK", "md 1\n"},
        {"notes.txt", "txt 3\n"},
        {"notes.txt.BAK", "txt 2\n"}}},
      {"a lone file replaces its unmarked older backup, as before",
       true,
       {{"notes.txt", "txt 1\n"}, {"notes.BAK", "older\n"}},
       {{"notes.txt", "txt 2\n"}},
       {{"notes.BAK", "txt 1\n"}, {"notes.txt", "txt 2\n"}}},
      {"a backup name taken by a folder is passed over",
       false,
       {{"notes.txt", "txt 1\n"}},
       {{"notes.txt", "txt 2\n"}},
       {{"notes.BAK/", ""}, {"notes.txt", "txt 2\n"}, {"notes.txt.BAK", "txt 1\n"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScratchDir sub("stem");
    for (const auto& [name, bytes] : c.before) WriteFile(sub / name, bytes);
    if (c.after.front().first == "notes.BAK/") fs::create_directory(sub / "notes.BAK");
    TAttributeFileSystem files(c.attributes);
    TFakeEditorPlatform window;
    TZynTextFileEditor editor(&window, &files);
    editor.SetTrimWhiteSpace(false);
    editor.SetMakeBackup(true);
    for (const TSave& save : c.saves) {
      editor.LoadFromFile(sub / save.file);
      editor.SelectAll(ceAtStart);
      editor.InsertTextAtCaret(save.text);
      editor.SaveToFile(sub / save.file);
    }
    std::vector<std::pair<std::string, std::string>> after;
    for (const std::string& name : Listing(sub.Path())) {
      if (fs::is_directory(sub / name)) {
        after.emplace_back(name + "/", "");
      } else {
        after.emplace_back(name, ReadFile(sub / name).value_or("?"));
      }
    }
    EXPECT_EQ(after, c.after);
  }
}

// Both names a backup may have hold other files' backups: the save is refused before the file
// is touched, so that the user can choose to save without a backup.
TEST_F(TextFileEditorTest, ABackupWithNoFreeNameStopsTheSave) {
  TAttributeFileSystem files(true);
  TFakeEditorPlatform window;
  TZynTextFileEditor editor(&window, &files);
  WriteFile(Path("notes.txt"), "txt 1\n");
  WriteFile(Path("notes.BAK"), "backup of notes.md\n");
  WriteFile(Path("notes.txt.BAK"), "backup of notes.txt.md\n");
  ASSERT_EQ(files.WriteAttribute(Path("notes.BAK"), BackupOwnerAttribute, "notes.md"), 0);
  ASSERT_EQ(files.WriteAttribute(Path("notes.txt.BAK"), BackupOwnerAttribute, "notes.txt.md"), 0);
  editor.SetMakeBackup(true);
  editor.LoadFromFile(Path("notes.txt"));
  editor.ProcessCommand(ccTypedChar, 'x');
  try {
    editor.SaveToFile(Path("notes.txt"));
    ADD_FAILURE() << "no error";
  } catch (const EBackupError& e) {
    EXPECT_STREQ(e.what(), BackupsTakenMessage);
    EXPECT_EQ(e.BackupName(), "");
  }
  EXPECT_TRUE(editor.Modified());
  EXPECT_EQ(ReadFile(Path("notes.txt")), "txt 1\n");
  EXPECT_EQ(ReadFile(Path("notes.BAK")), "backup of notes.md\n");
  EXPECT_EQ(ReadFile(Path("notes.txt.BAK")), "backup of notes.txt.md\n");
  EXPECT_EQ(Listing(dir_.Path()),
            (std::vector<std::string>{"notes.BAK", "notes.txt", "notes.txt.BAK"}));
}

// On the disk the tests run on, a backup carries the name of its file where the file system
// keeps attributes.
TEST_F(TextFileEditorTest, ABackupSaysWhoseItIs) {
  TFileSystem files;
  WriteFile(Path("own.txt"), "one\n");
  editor_.SetMakeBackup(true);
  Load("own.txt");
  Type("2");
  editor_.SaveToFile(Path("own.txt"));
  std::string owner;
  const int error = files.ReadAttribute(Path("own.BAK"), BackupOwnerAttribute, owner);
  if (error == ENOTSUP) GTEST_SKIP() << "this file system keeps no attributes";
  ASSERT_EQ(error, 0);
  EXPECT_EQ(owner, "own.txt");
}

// With backups off, a save over an existing file makes none. With them on, a new name has no
// earlier version to keep, so only the file itself appears.
TEST_F(TextFileEditorTest, BackupOnlyWhenAskedAndWhenTheFileExists) {
  WriteFile(Path("n.txt"), "one\n");
  Load("n.txt");
  editor_.SaveToFile(Path("n.txt"));
  EXPECT_FALSE(fs::exists(Path("n.BAK")));
  editor_.SetMakeBackup(true);
  editor_.SaveToFile(Path("brand-new.txt"));
  EXPECT_EQ(Listing(dir_.Path()), (std::vector<std::string>{"brand-new.txt", "n.txt"}));
}

TEST_F(TextFileEditorTest, BackupIsCopiedWhereLinksAreRefusedAndSkippedWhenItFails) {
  // Where names can be swapped the old version needs no second name; elsewhere it gets one.
  fs_.SetExchanges(false);
  WriteFile(Path("c.txt"), "v1\n");
  ::chmod(Path("c.txt").c_str(), 0640);
  WriteFile(Path("c.BAK"), "v0\n");
  editor_.SetMakeBackup(true);
  Load("c.txt");
  Type("2");
  fs_.Fail(TFaultyFileSystem::fcLink, EPERM);
  editor_.SaveToFile(Path("c.txt"));
  EXPECT_EQ(ReadFile(Path("c.BAK")), "v1\n");
  EXPECT_EQ(ModeOf(Path("c.BAK")), 0640u);
  EXPECT_EQ(ReadFile(Path("c.txt")), "2v1\n");
  fs_.Reset();
  // A backup that can be neither linked nor copied stops the save before the file is touched,
  // so that the caller can ask whether to save without one.
  Type("3");
  fs_.Fail(TFaultyFileSystem::fcLink, EPERM);
  fs_.Fail(TFaultyFileSystem::fcCreateNew, ENOSPC, 1, "c.BAK");
  try {
    editor_.SaveToFile(Path("c.txt"));
    ADD_FAILURE() << "no error";
  } catch (const EBackupError& e) {
    EXPECT_STREQ(e.what(), "Disk full");
    EXPECT_EQ(e.BackupName(), Path("c.BAK"));
    EXPECT_EQ(e.FileName(), Path("c.txt"));
  }
  fs_.Reset();
  EXPECT_EQ(ReadFile(Path("c.txt")), "2v1\n");
  EXPECT_EQ(ReadFile(Path("c.BAK")), "v1\n");
  EXPECT_TRUE(editor_.Modified());
  EXPECT_EQ(Listing(dir_.Path()), (std::vector<std::string>{"c.BAK", "c.txt"}));
  // A backup made that cannot take its name once the file is saved: the save stands, the
  // older backup stays, and the failure is told.
  fs_.Fail(TFaultyFileSystem::fcRename, EIO, 1, "c.BAK");
  editor_.SaveToFile(Path("c.txt"));
  fs_.Reset();
  EXPECT_EQ(editor_.SaveBackupError(), EIO);
  EXPECT_EQ(ReadFile(Path("c.txt")), "23v1\n");
  EXPECT_EQ(ReadFile(Path("c.BAK")), "v1\n");
  EXPECT_FALSE(editor_.Modified());
  EXPECT_EQ(Listing(dir_.Path()), (std::vector<std::string>{"c.BAK", "c.txt"}));
  editor_.SaveToFile(Path("c.txt"));
  EXPECT_EQ(editor_.SaveBackupError(), 0);
  EXPECT_EQ(ReadFile(Path("c.BAK")), "23v1\n");
}

// Each step of a save failing, with the temporary file unnamed until the end and with a named
// one (a file system without unnamed files): the file and its old backup stay as they were,
// the text stays Modified, the error names the cause, and no temporary file is left.
TEST_F(TextFileEditorTest, FailedSaveLeavesFileAndBackupIntact) {
  enum TWay { wBoth, wUnnamed, wNamed };
  struct Case {
    const char* name;
    TWay way;
    TFaultyFileSystem::TCall call;
    int error;
    int nth;
    const char* message;
  };
  const Case cases[] = {
      {"temporary file cannot be made", wNamed, TFaultyFileSystem::fcCreateNew, EACCES, 1,
       "File access denied"},
      {"unnamed file cannot be made", wUnnamed, TFaultyFileSystem::fcCreateUnnamed, EACCES, 1,
       "File access denied"},
      {"unnamed file cannot be named", wUnnamed, TFaultyFileSystem::fcNameUnnamed, EIO, 1,
       "I/O error 5"},
      {"no room for the name", wUnnamed, TFaultyFileSystem::fcNameUnnamed, ENOSPC, 1, "Disk full"},
      {"permissions cannot be given", wBoth, TFaultyFileSystem::fcSetMode, EPERM, 1,
       "File access denied"},
      {"disk full while writing", wBoth, TFaultyFileSystem::fcWrite, ENOSPC, 1, "Disk full"},
      {"quota full while writing", wBoth, TFaultyFileSystem::fcWrite, EDQUOT, 1, "Disk full"},
      {"flush fails", wBoth, TFaultyFileSystem::fcSync, EIO, 1, "I/O error 5"},
      {"close fails", wBoth, TFaultyFileSystem::fcClose, EIO, 1, "I/O error 5"},
      {"rename fails", wBoth, TFaultyFileSystem::fcRename, EIO, 1, "I/O error 5"},
      {"file may not be written", wBoth, TFaultyFileSystem::fcProbeWrite, EACCES, 1,
       "File access denied"},
  };
  WriteFile(Path("f.txt"), "old\n");
  WriteFile(Path("f.BAK"), "older\n");
  editor_.SetMakeBackup(true);
  Load("f.txt");
  Type("new ");
  for (const TWay way : {wUnnamed, wNamed})
    for (const Case& c : cases) {
      if (c.way != wBoth && c.way != way) continue;
      SCOPED_TRACE(std::string(way == wUnnamed ? "unnamed: " : "named: ") + c.name);
      fs_.SetUnnamedFiles(way == wUnnamed);
      fs_.Fail(c.call, c.error, c.nth, c.call == TFaultyFileSystem::fcRename ? "f.txt" : "");
      EXPECT_EQ(MessageOf([&] { editor_.SaveToFile(Path("f.txt")); }), c.message);
      fs_.Reset();
      EXPECT_EQ(ReadFile(Path("f.txt")), "old\n");
      // The backup takes the old version only once the new one is in place.
      EXPECT_EQ(ReadFile(Path("f.BAK")), "older\n");
      // A new file: the backup may be a second name of the file's own contents.
      fs::remove(Path("f.BAK"));
      WriteFile(Path("f.BAK"), "older\n");
      EXPECT_TRUE(editor_.Modified());
      EXPECT_EQ(Listing(dir_.Path()), (std::vector<std::string>{"f.BAK", "f.txt"}));
      EXPECT_EQ(window_.waitCursorDepth, 0);
    }
  fs_.SetUnnamedFiles(true);
  editor_.SaveToFile(Path("f.txt"));
  EXPECT_EQ(ReadFile(Path("f.txt")), "new old\n");
  EXPECT_EQ(ReadFile(Path("f.BAK")), "old\n");
}

// What the folder shows while a save writes its text: nothing but the file where the system
// has unnamed files (so that a save killed there leaves nothing behind), else the named
// temporary file beside it.
TEST_F(TextFileEditorTest, TemporaryFileHasNoNameWhileTheTextIsWritten) {
  class TWatchingFileSystem : public TFaultyFileSystem {
  public:
    explicit TWatchingFileSystem(fs::path dir) : dir_(std::move(dir)) {}
    std::vector<std::string> seen;
    int Write(int fd, const char* data, std::size_t size) override {
      // The folder is listed just before the bytes go out, when a named temporary file already
      // exists. Each write replaces the list, so the last one is kept.
      seen = Listing(dir_);
      return TFaultyFileSystem::Write(fd, data, size);
    }

  private:
    fs::path dir_;
  };
  struct Case {
    const char* name;
    bool unnamed;
    bool temporaryShown;
  };
  const Case cases[] = {{"unnamed files", true, false}, {"named files only", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(Path("u.txt"), "old\n");
    TWatchingFileSystem files(dir_.Path());
    files.SetUnnamedFiles(c.unnamed);
    TFakeEditorPlatform window;
    TZynTextFileEditor editor(&window, &files);
    window.onPaint = [&editor] { editor.PaintFinished(); };
    editor.LoadFromFile(Path("u.txt"));
    editor.ProcessCommand(ccTypedChar, 'n');
    editor.SaveToFile(Path("u.txt"));
    // Without a recorded write the calls of back() and front() below would be undefined.
    ASSERT_FALSE(files.seen.empty());
    EXPECT_EQ(files.seen.size(), c.temporaryShown ? 2U : 1U);
    // The list is sorted and a dot comes before letters, so the temporary file is in front and
    // u.txt at the back.
    EXPECT_EQ(files.seen.back(), "u.txt");
    if (c.temporaryShown) {
      EXPECT_TRUE(files.seen.front().starts_with(".u.txt.")) << files.seen.front();
    }
    EXPECT_EQ(ReadFile(Path("u.txt")), "nold\n");
    EXPECT_EQ(Listing(dir_.Path()), std::vector<std::string>{"u.txt"});
  }
}

// Once the rename has put the new file in place the save has happened, flushed or not: the
// text is no longer Modified, and the failed flush is told as a file that may not be on the
// disk yet.
TEST_F(TextFileEditorTest, FolderFlushFailureIsASaveThatMayNotBeOnTheDiskYet) {
  struct Case {
    const char* name;
    TFaultyFileSystem::TCall call;
    int error;
    int nth;
    int flushError;
  };
  const Case cases[] = {
      // The first flush is the file's own.
      {"the folder's flush fails", TFaultyFileSystem::fcSync, EIO, 2, EIO},
      {"the folder cannot be opened", TFaultyFileSystem::fcOpenDirectory, EACCES, 1, EACCES},
      {"folders cannot be flushed here at all", TFaultyFileSystem::fcSync, EINVAL, 2, 0},
  };
  WriteFile(Path("d.txt"), "old\n");
  Load("d.txt");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Type("x");
    const std::string expected = ParasOf(editor_).substr(0, ParasOf(editor_).size() - 1) + "\n";
    fs_.Fail(c.call, c.error, c.nth);
    editor_.SaveToFile(Path("d.txt"));
    fs_.Reset();
    EXPECT_FALSE(editor_.Modified());
    EXPECT_EQ(editor_.SaveFlushError(), c.flushError);
    EXPECT_EQ(ReadFile(Path("d.txt")), expected);
    EXPECT_EQ(Listing(dir_.Path()), std::vector<std::string>{"d.txt"});
  }
  editor_.SaveToFile(Path("d.txt"));
  EXPECT_EQ(editor_.SaveFlushError(), 0);
}

TEST_F(TextFileEditorTest, RealFailuresLeaveTheOriginal) {
  ::mkdir(Path("ro").c_str(), 0755);
  WriteFile(Path("ro/r.txt"), "old\n");
  WriteFile(Path("ro/r.BAK"), "older\n");
  WriteFile(Path("locked.txt"), "locked\n");
  ::chmod(Path("locked.txt").c_str(), 0444);
  ::mkdir(Path("taken").c_str(), 0755);
  editor_.SetMakeBackup(true);
  Load("ro/r.txt");
  Type("x");
  ::chmod(Path("ro").c_str(), 0555);
  {
    // A privileged process ignores permission bits, and the saves would succeed. Only the calls
    // that must be refused stand in this scope.
    const TWithoutDacOverride unprivileged;
    EXPECT_EQ(MessageOf([&] { editor_.SaveToFile(Path("ro/r.txt")); }), "File access denied");
    // The folder of locked.txt is writable, so a rename could replace the file despite its mode
    // 0444. The save has to respect the mode of the file itself.
    EXPECT_EQ(MessageOf([&] { editor_.SaveToFile(Path("locked.txt")); }), "File access denied");
  }
  ::chmod(Path("ro").c_str(), 0755);
  EXPECT_EQ(MessageOf([&] { editor_.SaveToFile(Path("taken")); }), "File access denied");
  EXPECT_EQ(MessageOf([&] { editor_.SaveToFile(Path("nofolder/x.txt")); }), "File not found");
  EXPECT_EQ(ReadFile(Path("ro/r.txt")), "old\n");
  EXPECT_EQ(ReadFile(Path("ro/r.BAK")), "older\n");
  EXPECT_EQ(ReadFile(Path("locked.txt")), "locked\n");
  EXPECT_TRUE(fs::is_directory(Path("taken")));
  EXPECT_EQ(Listing(dir_.Path() / "ro"), (std::vector<std::string>{"r.BAK", "r.txt"}));
  EXPECT_TRUE(editor_.Modified());
}

// A file size limit makes the disk "full" for real: the write fails part way.
TEST_F(TextFileEditorTest, DiskFullWhileWritingLeavesTheOriginal) {
  WriteFile(Path("big.txt"), "small\n");
  Load("big.txt");
  // 3000 lines of 32 characters and a line end make about 99,000 bytes, well above the limit of
  // 16,384 set below, so writing fails after a part has gone out.
  for (int k = 0; k < 3000; ++k) {
    Type("a line of text to pass the limit");
    editor_.ProcessCommand(ccNewLine, 0);
  }
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // By default this signal ends the process. Ignored, it lets the write return an error that the
  // editor can report.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Only the soft limit is lowered, because an unprivileged process may raise that again up to the
  // hard limit.
  small.rlim_cur = 16 * 1024;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // The message is stored and checked later: the limit holds for the whole process, so it is
  // lifted before anything else is written.
  const std::string message = MessageOf([&] { editor_.SaveToFile(Path("big.txt")); });
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(message, "Disk full");
  EXPECT_EQ(ReadFile(Path("big.txt")), "small\n");
  EXPECT_EQ(Listing(dir_.Path()), std::vector<std::string>{"big.txt"});
  EXPECT_TRUE(editor_.Modified());
}

ino_t InodeOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0);
  return info.st_ino;
}

TEST_F(TextFileEditorTest, AFileWithOtherNamesIsSavedInPlaceAfterItsBackup) {
  struct Case {
    const char* name;
    bool backup;
    bool unnamedFiles;
    std::vector<std::string> listing;
  };
  const Case cases[] = {
      {"with its backup", true, true, {"notes.BAK", "notes.txt", "other name.txt"}},
      {"without a backup", false, true, {"notes.txt", "other name.txt"}},
      {"where files cannot be made without a name",
       true,
       false,
       {"notes.BAK", "notes.txt", "other name.txt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScratchDir sub("links");
    const std::string file = sub / "notes.txt";
    const std::string other = sub / "other name.txt";
    WriteFile(file, "old line\n");
    ::chmod(file.c_str(), 0640);
    ASSERT_EQ(::link(file.c_str(), other.c_str()), 0);
    const ino_t inode = InodeOf(file);
    fs_.SetUnnamedFiles(c.unnamedFiles);
    editor_.SetMakeBackup(c.backup);
    editor_.LoadFromFile(file);
    Type("new ");
    editor_.SaveToFile(file);
    EXPECT_EQ(ReadFile(file), "new old line\n");
    EXPECT_EQ(ReadFile(other), "new old line\n") << "the other name sees the new text";
    EXPECT_EQ(InodeOf(file), inode);
    EXPECT_EQ(ModeOf(file), 0640u);
    if (c.backup) {
      EXPECT_EQ(ReadFile(sub / "notes.BAK"), "old line\n");
      EXPECT_NE(InodeOf(sub / "notes.BAK"), inode) << "a backup of its own, not a link";
    }
    EXPECT_EQ(Listing(sub.Path()), c.listing);
    EXPECT_FALSE(editor_.Modified());
  }
}

TEST_F(TextFileEditorTest, ANameLeftLinkedByAnInterruptedSaveIsNoOtherName) {
  WriteFile(Path("doc.txt"), "old\n");
  // Where names cannot be swapped, a save links the old version to a temporary name first;
  // a save killed then leaves that name behind.
  ASSERT_EQ(::link(Path("doc.txt").c_str(), Path(".doc.BAK.k3v9x0qa~").c_str()), 0);
  const ino_t inode = InodeOf(Path("doc.txt"));
  Load("doc.txt");
  Type("new ");
  editor_.SaveToFile(Path("doc.txt"));
  EXPECT_EQ(ReadFile(Path("doc.txt")), "new old\n");
  EXPECT_NE(InodeOf(Path("doc.txt")), inode) << "replaced as a file of one name is";
  EXPECT_EQ(Listing(dir_.Path()), std::vector<std::string>{"doc.txt"});
}

TEST_F(TextFileEditorTest, AFailedSaveInPlaceGivesTheFileItsOldBytesBack) {
  // The nth use of a call fails; each fault counts the uses the faults before it let pass.
  struct TFault {
    TFaultyFileSystem::TCall call;
    int nth;
  };
  struct Case {
    const char* name;
    std::vector<TFault> faults;
    const char* file;  // what the file holds after the failure
    bool copyKept;     // the hidden copy of the old version stays and is named
  };
  // The first length set is the copy's, the second the file's, the third the file's again.
  const Case cases[] = {
      {"no room on the disk: nothing touched",
       {{TFaultyFileSystem::fcReserve, 1}},
       "old line\n",
       false},
      {"the file cannot be opened for writing",
       {{TFaultyFileSystem::fcOpenWrite, 1}},
       "old line\n",
       false},
      {"the old version cannot be copied",
       {{TFaultyFileSystem::fcCreateNew, 1}},
       "old line\n",
       false},
      {"writing fails: the old bytes go back",
       {{TFaultyFileSystem::fcTruncate, 2}},
       "old line\n",
       false},
      // The old bytes are back over the new ones, which were not cut off.
      {"writing and putting back fail: the copy stays",
       {{TFaultyFileSystem::fcTruncate, 2}, {TFaultyFileSystem::fcTruncate, 2}},
       "old line\nine\n",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScratchDir sub("linkfail");
    const std::string file = sub / "notes.txt";
    const std::string other = sub / "other.txt";
    WriteFile(file, "old line\n");
    ASSERT_EQ(::link(file.c_str(), other.c_str()), 0);
    fs_.Reset();
    fs_.SetUnnamedFiles(true);
    editor_.SetMakeBackup(false);
    editor_.LoadFromFile(file);
    Type("new ");
    for (const TFault& fault : c.faults) fs_.Fail(fault.call, EIO, fault.nth);
    const std::string message = MessageOf([&] { editor_.SaveToFile(file); });
    fs_.Reset();
    EXPECT_EQ(ReadFile(file), c.file);
    EXPECT_EQ(ReadFile(other), c.file);
    EXPECT_TRUE(editor_.Modified());
    std::vector<std::string> listing = Listing(sub.Path());
    if (c.copyKept) {
      ASSERT_EQ(listing.size(), 3u);
      const std::string copy = sub / listing[0];
      EXPECT_EQ(listing[0].front(), '.') << "a hidden copy beside the file";
      EXPECT_EQ(ReadFile(copy), "old line\n");
      EXPECT_EQ(message,
                "I/O error 5; the file may be damaged and its previous version is kept in " + copy);
    } else {
      EXPECT_EQ(listing, (std::vector<std::string>{"notes.txt", "other.txt"}));
      EXPECT_EQ(message, "I/O error 5");
    }
  }
}

TEST_F(TextFileEditorTest, ZeroBytesShowAndTheFileCannotBeSavedOver) {
  // The s suffix keeps the zero byte; a plain literal would end there when turned into a string.
  WriteFile(Path("bin.dat"), "a\0b\nc\n"s);
  ASSERT_EQ(::symlink("bin.dat", Path("bin-link").c_str()), 0);
  Load("bin.dat");
  // The zero byte appears as the three UTF-8 bytes of U+2400. The literal is split because "b" is
  // a hex digit and would otherwise join the escape before it.
  EXPECT_EQ(ParasOf(editor_),
            "a\xE2\x90\x80"
            "b|c|");
  EXPECT_EQ(editor_.LoadNotices(), lnZeroBytes);
  EXPECT_NE(LoadNoticeText(lnZeroBytes).find("another name"), std::string::npos);
  Type("x");
  EXPECT_EQ(MessageOf([&] { editor_.SaveToFile(Path("bin.dat")); }), ZeroBytesSaveMessage);
  // The link is refused as well, so the check looks at the file a path leads to and not at its
  // spelling.
  EXPECT_EQ(MessageOf([&] { editor_.SaveToFile(Path("bin-link")); }), ZeroBytesSaveMessage);
  EXPECT_EQ(ReadFile(Path("bin.dat")), "a\0b\nc\n"s);
  EXPECT_TRUE(editor_.Modified());
  // Under another name it is saved, with the stand-in written; that file may be saved again.
  editor_.SaveToFile(Path("copy.txt"));
  EXPECT_EQ(ReadFile(Path("copy.txt")),
            "xa\xE2\x90\x80"
            "b\nc\n");
  // Changing the name does not free the text from the file it was read from: copy.txt accepts it
  // again, while bin.dat still refuses it below.
  editor_.SetFileName(Path("copy.txt"));
  editor_.SaveToFile(Path("copy.txt"));
  EXPECT_FALSE(editor_.Modified());
  // Still the text read from the file: still refused there.
  editor_.SetFileName(Path("bin.dat"));
  EXPECT_EQ(MessageOf([&] { editor_.SaveToFile(Path("bin.dat")); }), ZeroBytesSaveMessage);
  // A text of its own is no longer bound by the old file.
  editor_.SetIsOpen(true);
  EXPECT_EQ(editor_.LoadNotices(), lnZeroBytes);
  // Closing drops the text together with its notice and its tie to bin.dat, so the text typed next
  // may replace that file.
  editor_.SetIsOpen(false);
  EXPECT_EQ(editor_.LoadNotices(), 0);
  Type("fresh");
  editor_.SaveToFile(Path("bin.dat"));
  EXPECT_EQ(ReadFile(Path("bin.dat")), "fresh\n");
}

TEST_F(TextFileEditorTest, AFileReadOnlyInPartIsNeverSavedOver) {
  struct Case {
    const char* name;
    std::string bytes;
    int paraLengthLimit;
    TLoadNotices notices;
  };
  const Case cases[] = {
      {"Ctrl-Z in mid-file",
       "ab\r\ncd\x1A"
       "ef\r\ngh\r\n",
       32767, lnEndMark},
      {"a line split at the limit", std::string(30, 'x') + "\nend\n", 10, lnLinesSplit},
      {"read whole", "ab\r\ncd\r\n", 32767, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScratchDir sub("partly");
    WriteFile(sub / "f.txt", c.bytes);
    ASSERT_EQ(::symlink("f.txt", (sub / "link").c_str()), 0);
    editor_.SetParaLengthLimit(c.paraLengthLimit);
    editor_.LoadFromFile(sub / "f.txt");
    EXPECT_EQ(editor_.LoadNotices(), c.notices);
    EXPECT_EQ(editor_.PartlyRead(), c.notices != 0);
    for (const char* name : {"f.txt", "link"}) {
      SCOPED_TRACE(name);
      const std::string message = MessageOf([&] { editor_.SaveToFile(sub / name); });
      EXPECT_EQ(message, c.notices != 0 ? PartlyReadSaveMessage : "(nothing raised)");
      if (c.notices != 0) {
        EXPECT_EQ(ReadFile(sub / "f.txt"), c.bytes);
      }
    }
    editor_.SaveToFile(sub / "other.txt");
    EXPECT_TRUE(fs::exists(sub / "other.txt"));
  }
}

TEST_F(TextFileEditorTest, SetFileNameRules) {
  WriteFile(Path("NOTES.TXT"), "x\n");
  // A hard link gives one file two names that differ only in case, as a file system that ignores
  // case would show it.
  ASSERT_EQ(::link(Path("NOTES.TXT").c_str(), Path("notes.txt").c_str()), 0);
  WriteFile(Path("Other.txt"), "o\n");
  editor_.SetFileName(Path("NOTES.TXT"));
  editor_.SetIsOpen(true);
  ASSERT_TRUE(editor_.IsOpen());
  // The same file in other letter case changes nothing, not even the case.
  editor_.SetFileName(Path("notes.txt"));
  EXPECT_EQ(editor_.FileName(), Path("NOTES.TXT"));
  EXPECT_TRUE(editor_.IsOpen());
  // Two files that differ only in case are two names here.
  editor_.SetFileName(Path("Other.txt"));
  editor_.SetIsOpen(true);
  // No file named other.txt exists, so this counts as a different name: the control closes but
  // keeps the text it read from Other.txt.
  editor_.SetFileName(Path("other.txt"));
  EXPECT_EQ(editor_.FileName(), Path("other.txt"));
  EXPECT_FALSE(editor_.IsOpen());
  EXPECT_EQ(ParasOf(editor_), "o|");  // the text does not change
  // One trailing full stop goes.
  editor_.SetFileName(Path("NOTES."));
  EXPECT_EQ(editor_.FileName(), Path("NOTES"));
  editor_.SetFileName("x.");
  EXPECT_EQ(editor_.FileName(), "x");
}

TEST_F(TextFileEditorTest, IsOpenReadsAndClears) {
  WriteFile(Path("o.txt"), "one\ntwo\n");
  editor_.SetIsOpen(true);  // no file name: nothing
  EXPECT_FALSE(editor_.IsOpen());
  editor_.SetFileName(Path("o.txt"));
  editor_.SetIsOpen(true);
  EXPECT_EQ(ParasOf(editor_), "one|two|");
  Type("changed");
  editor_.SetIsOpen(true);  // already open: nothing
  EXPECT_EQ(ParasOf(editor_), "changedone|two|");
  // Closing discards the typed text without saving it, as the next opening shows by reading the
  // old lines again.
  editor_.SetIsOpen(false);
  EXPECT_EQ(ParasOf(editor_), "");
  EXPECT_FALSE(editor_.Modified());
  editor_.SetIsOpen(true);
  EXPECT_EQ(ParasOf(editor_), "one|two|");
  EXPECT_EQ(editor_.Check(), "");
}

TEST_F(TextFileEditorTest, StoredDescription) {
  // The extension and the name are stored even with their default values, while IsOpen and
  // MakeBackup appear only when they are true.
  EXPECT_EQ(editor_.StoredProperties(),
            (TZynTextFileEditor::TProperties{{"BackupExt", "BAK"}, {"FileName", ""}}));
  WriteFile(Path("s.txt"), "stored\n");
  TFakeEditorPlatform window;
  TZynTextFileEditor read(&window);
  // The unknown entry is skipped without stopping the rest, since MakeBackup after it still takes
  // effect.
  read.ReadProperties({{"BackupExt", "OLD"},
                       {"FileName", Path("s.txt")},
                       {"IsOpen", "True"},
                       {"Unknown", "1"},
                       {"MakeBackup", "True"}});
  EXPECT_TRUE(read.IsOpen());
  EXPECT_FALSE(read.Reading());
  EXPECT_EQ(ParasOf(read), "stored|");
  EXPECT_EQ(read.StoredProperties(), (TZynTextFileEditor::TProperties{{"BackupExt", "OLD"},
                                                                      {"FileName", Path("s.txt")},
                                                                      {"IsOpen", "True"},
                                                                      {"MakeBackup", "True"}}));
  // A description whose file has gone gives a closed, empty control and no error.
  TZynTextFileEditor gone(&window);
  // The same failure raises an error when a file is opened through SetIsOpen. Here it is
  // swallowed, so one lost file does not stop the reading of a description.
  gone.ReadProperties({{"FileName", Path("gone.txt")}, {"IsOpen", "True"}});
  EXPECT_FALSE(gone.IsOpen());
  EXPECT_EQ(ParasOf(gone), "");
}

// Typed and pasted characters are put in the encoding the file was read in, and the file is
// written in that one encoding: a character it has no byte for is refused whole, with its error.
TEST_F(TextFileEditorTest, TypedAndPastedTextKeepsTheFilesEncoding) {
  struct Case {
    const char* name;
    std::string file;
    TTextEncoding encoding;
    std::string saved;  // after typing and pasting U+00E9 U+20AC U+00FC at the end
  };
  const Case cases[] = {
      {"windows-1252", "caf\xE9\n", teWindows1252, "caf\xE9\xE9\x80\xFC\xE9\x80\xFC\n"},
      {"utf-8", "caf\xC3\xA9\n", teUtf8,
       "caf\xC3\xA9\xC3\xA9\xE2\x82\xAC\xC3\xBC\xC3\xA9\xE2\x82\xAC\xC3\xBC\n"},
      {"ascii", "cafe\n", teUtf8, "cafe\xC3\xA9\xE2\x82\xAC\xC3\xBC\xC3\xA9\xE2\x82\xAC\xC3\xBC\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(Path("typed.txt"), c.file);
    Load("typed.txt");
    EXPECT_EQ(editor_.TextEncoding(), c.encoding);
    std::vector<TEditorErrorCode> errors;
    editor_.OnError = [&errors](TZynCustomEditor&, std::uint16_t& code) { errors.push_back(code); };
    editor_.MoveCaretToPara(1, static_cast<std::int32_t>(editor_.GetPara(1).size()) + 1,
                            smCollapse);
    for (const char32_t ch : {U'\u00E9', U'\u20AC', U'\u00FC'})
      editor_.ProcessCommand(ccTypedChar, ch);
    window_.clipboard = "\xC3\xA9\xE2\x82\xAC\xC3\xBC";
    editor_.ProcessCommand(ccPaste, 0);
    EXPECT_TRUE(errors.empty());
    // A character beyond the encoding, typed or in a pasted text, leaves the text as it is.
    editor_.ProcessCommand(ccTypedChar, U'\u65E5');
    window_.clipboard = "\xC3\xA9\xE6\x97\xA5";
    editor_.ProcessCommand(ccPaste, 0);
    const std::vector<TEditorErrorCode> refusals =
        c.encoding == teWindows1252
            ? std::vector<TEditorErrorCode>{oeNotInEncoding, oeNotInEncoding}
            : std::vector<TEditorErrorCode>{};
    EXPECT_EQ(errors, refusals);
    editor_.OnError = nullptr;
    editor_.SaveToFile(Path("typed.txt"));
    const std::string refusedToo =
        c.encoding == teWindows1252 ? "" : "\xE6\x97\xA5\xC3\xA9\xE6\x97\xA5";
    std::string expected = c.saved;
    expected.insert(expected.size() - 1, refusedToo);
    EXPECT_EQ(ReadFile(Path("typed.txt")), expected);
    EXPECT_EQ(editor_.TextEncoding(), c.encoding) << "the text stays in its encoding";
  }
}

// A new text, and a text read from a file after one in Windows-1252, are UTF-8 again.
TEST_F(TextFileEditorTest, ANewTextIsUtf8) {
  WriteFile(Path("latin1.txt"), "caf\xE9\n");
  Load("latin1.txt");
  ASSERT_EQ(editor_.TextEncoding(), teWindows1252);
  editor_.SetIsOpen(false);
  EXPECT_EQ(editor_.TextEncoding(), teUtf8);
  EXPECT_FALSE(editor_.HasBom());
  WriteFile(Path("utf8.txt"),
            "\xEF\xBB\xBF"
            "caf\xC3\xA9\n");
  Load("latin1.txt");
  Load("utf8.txt");
  EXPECT_EQ(editor_.TextEncoding(), teUtf8);
  EXPECT_TRUE(editor_.HasBom());
}

// A UTF-8 byte order mark is no text: not in the paragraphs, so that Ctrl+Home and typing land
// after it, and written first again, byte for byte, however the text was changed.
TEST_F(TextFileEditorTest, AByteOrderMarkStaysFirstAndIsNoText) {
  struct Case {
    const char* name;
    std::string file;
    const char* paras;
    std::string saved;  // after typing "x" at the start of the text
  };
  const Case cases[] = {
      {"LF",
       "\xEF\xBB\xBF"
       "ab\ncd\n",
       "ab|cd|",
       "\xEF\xBB\xBF"
       "xab\ncd\n"},
      {"CR LF",
       "\xEF\xBB\xBF"
       "ab\r\ncd\r\n",
       "ab|cd|",
       "\xEF\xBB\xBF"
       "xab\r\ncd\r\n"},
      {"mark alone", "\xEF\xBB\xBF", "",
       "\xEF\xBB\xBF"
       "x\n"},
      {"no mark", "ab\n", "ab|", "xab\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(Path("bom.txt"), c.file);
    Load("bom.txt");
    EXPECT_EQ(ParasOf(editor_), c.paras);
    EXPECT_EQ(editor_.HasBom(), c.file.starts_with("\xEF\xBB\xBF"));
    editor_.SaveToFile(Path("same.txt"));
    EXPECT_EQ(ReadFile(Path("same.txt")), c.file);
    editor_.MoveCaretToPara(2, 1, smCollapse);
    editor_.ProcessCommand(ccFirstPage, 0);
    editor_.ProcessCommand(ccTypedChar, 'x');
    editor_.SaveToFile(Path("bom.txt"));
    EXPECT_EQ(ReadFile(Path("bom.txt")), c.saved);
    // The mark goes with the text to another name too.
    editor_.SaveToFile(Path("other.txt"));
    EXPECT_EQ(ReadFile(Path("other.txt")), c.saved);
  }
}

// A translator that gives the refusals of a reopen in other words, their values kept.
std::string RefusalsInOtherWords(const char* context, const char* text) {
  const std::string_view words(text);
  if (std::string_view(context) != "TextFileEditor") return text;
  if (words == "Its bytes are not %1 text") return "Keine %1-Bytes";
  if (words == "Its bytes are not UTF-8 text: line %1 holds bytes that are not")
    return "Zeile %1 ist kein UTF-8";
  return text;
}

// The reason a reopen was refused is in the user's language, as the message around it.
TEST_F(TextFileEditorTest, AReopenRefusedSaysWhyInTheUsersLanguage) {
  struct Case {
    const char* name;
    std::string file;
    TTextEncoding asked;
    const char* reason;
  };
  const Case cases[] = {
      {"windows-1252 read as UTF-8", "ok\ncaf\xE9\n", teUtf8, "Zeile 2 ist kein UTF-8"},
      {"an odd last byte read as UTF-16",
       "\xFF\xFE"
       "a\0b"s,
       teUtf16Le, "Keine UTF-16LE-Bytes"},
  };
  SetTranslator(&RefusalsInOtherWords);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(Path("before.txt"), "kept\n");
    Load("before.txt");
    WriteFile(Path("before.txt"), c.file);
    const std::string message = MessageOf([&] { editor_.ReloadAs(c.asked); });
    EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    EXPECT_EQ(ParasOf(editor_), "kept|");
  }
  SetTranslator(nullptr);
}

// Read again in an encoding the user chose, a file's characters are that encoding's, and a
// save without changes gives back its bytes; bytes that are not text in it leave the text as
// it was, with the reason.
TEST_F(TextFileEditorTest, ReloadAsReadsTheFileInTheChosenEncoding) {
  struct Case {
    const char* name;
    std::string file;
    TTextEncoding asked;
    const char* paras;  // empty: refused
    TTextEncoding read;
    bool bom;
  };
  const std::string le = "\xFF\xFE";
  const Case cases[] = {
      {"windows-1252 as ISO-8859-1", "caf\xE9\n", teLatin1, "caf\xC3\xA9|", teLatin1, false},
      {"a C1 control in ISO-8859-1", "x\x80\n", teLatin1, "x\xC2\x80|", teLatin1, false},
      {"windows-1252 as windows-1252", "caf\xC3\xA9\n", teWindows1252, "caf\xC3\xA9|",
       teWindows1252, false},
      {"a UTF-8 mark is text in windows-1252", "\xEF\xBB\xBFz\n", teWindows1252, "\xEF\xBB\xBFz|",
       teWindows1252, false},
      {"UTF-16LE with its mark", le + "a\0\xE9\0\n\0"s, teUtf16Le, "a\xC3\xA9|", teUtf16Le, true},
      {"UTF-16BE by its mark", "\xFE\xFF\0a\0\xE9\0\n"s, teUtf16Le, "a\xC3\xA9|", teUtf16Be, true},
      {"UTF-16 without a mark", "a\0b\0\n\0"s, teUtf16Le, "ab|", teUtf16Le, false},
      {"UTF-16 with CR LF", le + "a\0\r\0\n\0b\0\r\0\n\0"s, teUtf16Le, "a|b|", teUtf16Le, true},
      {"UTF-16 beyond the basic plane", le + "\x3D\xD8\x00\xDE\n\0"s, teUtf16Le,
       "\xF0\x9F\x98\x80|", teUtf16Le, true},
      {"UTF-8 as UTF-8", "caf\xC3\xA9\n", teUtf8, "caf\xC3\xA9|", teUtf8, false},
      {"windows-1252 is not UTF-8", "ok\ncaf\xE9\n", teUtf8, "", teUtf8, false},
      {"an odd last byte is not UTF-16", le + "a\0b"s, teUtf16Le, "", teUtf8, false},
      {"a lone surrogate is not UTF-16",
       le + "\x3D\xD8"
            "a\0"s,
       teUtf16Le, "", teUtf8, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(Path("before.txt"), "kept\n");
    Load("before.txt");
    WriteFile(Path("before.txt"), c.file);
    const std::string message = MessageOf([&] { editor_.ReloadAs(c.asked); });
    if (*c.paras == '\0') {
      EXPECT_NE(message.find("Its bytes are not "), std::string::npos) << message;
      EXPECT_EQ(ParasOf(editor_), "kept|");
      EXPECT_EQ(editor_.TextEncoding(), teUtf8);
      continue;
    }
    EXPECT_EQ(message, "(nothing raised)");
    EXPECT_EQ(ParasOf(editor_), c.paras);
    EXPECT_EQ(editor_.TextEncoding(), c.read);
    EXPECT_EQ(editor_.HasBom(), c.bom);
    EXPECT_TRUE(editor_.IsOpen());
    editor_.SaveToFile(Path("again.txt"));
    EXPECT_EQ(ReadFile(Path("again.txt")), c.file);
  }
}

// A file that starts with a UTF-16 mark opens as UTF-16, unless its bytes are not UTF-16
// after all: then it is read as its bytes, as any other file.
TEST_F(TextFileEditorTest, AUtf16MarkOpensTheFileAsUtf16) {
  struct Case {
    const char* name;
    std::string file;
    const char* paras;
    TTextEncoding encoding;
    bool bom;
  };
  const Case cases[] = {
      {"little-endian",
       "\xFF\xFE"
       "a\0\xE9\0\n\0"s,
       "a\xC3\xA9|", teUtf16Le, true},
      {"big-endian", "\xFE\xFF\0a\0\xE9\0\n"s, "a\xC3\xA9|", teUtf16Be, true},
      {"an odd length is bytes",
       "\xFF\xFE"
       "a\n\n"s,
       "\xFF\xFE"
       "a||",
       teWindows1252, false},
      {"a mark alone", "\xFF\xFE", "", teUtf16Le, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(Path("marked.txt"), c.file);
    Load("marked.txt");
    EXPECT_EQ(ParasOf(editor_), c.paras);
    EXPECT_EQ(editor_.TextEncoding(), c.encoding);
    EXPECT_EQ(editor_.HasBom(), c.bom);
    EXPECT_EQ(editor_.LoadNotices(), 0);
    editor_.SaveToFile(Path("again.txt"));
    EXPECT_EQ(ReadFile(Path("again.txt")), c.file);
  }
}

// The size the status bar shows is the size of the file the text is written as, in every
// encoding, before and after an edit.
TEST_F(TextFileEditorTest, FileSizeIsTheSizeOfTheFileWritten) {
  struct Case {
    const char* name;
    std::string file;
    std::optional<TTextEncoding> readAs;
  };
  const Case cases[] = {
      {"windows-1252, CR LF", "caf\xE9\r\nx\r\n", std::nullopt},
      {"UTF-8 with its mark",
       "\xEF\xBB\xBF"
       "caf\xC3\xA9\nlast",
       std::nullopt},
      {"UTF-16LE with its mark, CR LF",
       "\xFF\xFE"
       "a\0\r\0\n\0\x3D\xD8\x00\xDE\r\0\n\0"s,
       std::nullopt},
      {"UTF-16BE without a mark", "\0a\0\n"s, teUtf16Be},
      {"ISO-8859-1", "caf\xE9\n\x80\n", teLatin1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(Path("sized.txt"), c.file);
    Load("sized.txt");
    if (c.readAs) editor_.ReloadAs(*c.readAs);
    for (int edit = 0; edit < 2; ++edit) {
      editor_.SaveToFile(Path("written.txt"));
      EXPECT_EQ(editor_.FileSize(), static_cast<std::int64_t>(fs::file_size(Path("written.txt"))));
      editor_.ProcessCommand(ccTypedChar, U'\u00E9');
    }
  }
}

// A save in another encoding writes the characters shown in it, then holds the text in it:
// what is typed next is that encoding's. A text it cannot hold is refused before the file
// is touched.
TEST_F(TextFileEditorTest, ASaveInAnotherEncodingConvertsOrChangesNothing) {
  struct Case {
    const char* name;
    std::string file;
    TTextEncoding to;
    std::optional<std::string> saved;  // nullopt: refused
    std::string typedAfter;            // U+00E9 typed at the start, saved again
  };
  const Case cases[] = {
      {"windows-1252 to UTF-8", "caf\xE9 \x80\n", teUtf8, "caf\xC3\xA9 \xE2\x82\xAC\n",
       "\xC3\xA9"
       "caf\xC3\xA9 \xE2\x82\xAC\n"},
      {"UTF-8 to windows-1252", "caf\xC3\xA9\n", teWindows1252, "caf\xE9\n",
       "\xE9"
       "caf\xE9\n"},
      {"UTF-8 to UTF-16", "\xC3\xA9\n", teUtf16Le, "\xFF\xFE\xE9\0\n\0"s,
       "\xFF\xFE\xE9\0\xE9\0\n\0"s},
      {"UTF-8 to ISO-8859-1", "\xC3\xA9\n", teLatin1, "\xE9\n", "\xE9\xE9\n"},
      {"a character windows-1252 cannot hold", "\xE6\x97\xA5\n", teWindows1252, std::nullopt, ""},
      {"a character ISO-8859-1 cannot hold", "\xE2\x82\xAC\n", teLatin1, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(Path("doc.txt"), c.file);
    Load("doc.txt");
    const std::vector<std::string> before = Listing(dir_.Path());
    EXPECT_EQ(editor_.UnwritableIn(c.to).has_value(), !c.saved.has_value());
    editor_.SetSaveEncoding(c.to);
    const std::string message = MessageOf([&] { editor_.SaveToFile(Path("doc.txt")); });
    if (!c.saved) {
      EXPECT_NE(message.find("has no character"), std::string::npos) << message;
      EXPECT_EQ(ReadFile(Path("doc.txt")), c.file);
      EXPECT_EQ(Listing(dir_.Path()), before) << "no file was left behind";
      editor_.SetSaveEncoding(std::nullopt);
      continue;
    }
    EXPECT_EQ(ReadFile(Path("doc.txt")), *c.saved);
    EXPECT_EQ(editor_.TextEncoding(), c.to);
    EXPECT_EQ(editor_.SaveEncoding(), c.to);
    EXPECT_FALSE(editor_.Modified());
    editor_.MoveCaretToPara(1, 1, smCollapse);
    editor_.ProcessCommand(ccTypedChar, U'\u00E9');
    editor_.SaveToFile(Path("doc.txt"));
    EXPECT_EQ(ReadFile(Path("doc.txt")), c.typedAfter);
  }
}

TEST_F(TextFileEditorTest, AttachSharesTextAndFileName) {
  WriteFile(Path("crlf.txt"), "a\r\nb\r\n");
  Load("crlf.txt");
  TFakeEditorPlatform window;
  TZynTextFileEditor second(&window);
  // Attaching takes over the line end together with the text and the name, so a save from the
  // second control writes CR LF without having read the file itself.
  second.Attach(&editor_);
  EXPECT_EQ(second.FileName(), Path("crlf.txt"));
  EXPECT_EQ(ParasOf(second), "a|b|");
  EXPECT_EQ(second.LineEnd(), leCrLf);
  second.SaveToFile(Path("from-second.txt"));
  EXPECT_EQ(ReadFile(Path("from-second.txt")), "a\r\nb\r\n");
  EXPECT_FALSE(editor_.Modified());
  // Without its window a control attaches nothing.
  TFakeEditorPlatform hidden;
  hidden.windowExists = false;
  TZynTextFileEditor third(&hidden);
  third.Attach(&editor_);
  EXPECT_EQ(third.FileName(), "");
  // A control left without an attachment still has one paragraph, which is empty.
  EXPECT_EQ(third.ParaCount(), 1);
}

}  // namespace
