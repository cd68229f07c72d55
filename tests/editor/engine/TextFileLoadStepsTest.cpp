// A file read in steps: the text grows step by step and shows as it grows, the end binds the
// control exactly as a whole load does, and a load cancelled or failing on the way leaves the
// control as it was.
#include "editor/engine/TextFileEditor.h"

#include "editor/engine/InOutError.h"
#include "editor/engine/ZynExceptions.h"
#include "tests/editor/engine/EditorTestSupport.h"
#include "tests/support/FaultyFileSystem.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace zyn;
using namespace zyn::test;

// Lines "line 1" .. "line count", each ended by end.
std::string Numbered(int count, const std::string& end) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + end;
  return text;
}

class TextFileLoadStepsTest : public ::testing::Test {
protected:
  TextFileLoadStepsTest() : dir_("loadsteps"), editor_(&window_, &fs_) {
    window_.onPaint = [this] { editor_.PaintFinished(); };
  }
  std::string Path(const std::string& leaf) const { return dir_ / leaf; }
  void Type(std::string_view text) {
    for (char c : text) editor_.ProcessCommand(ccTypedChar, static_cast<unsigned char>(c));
  }
  // What a whole load of the file gives, read by another control.
  std::string WholeLoad(const std::string& path) {
    TFakeEditorPlatform window;
    TZynTextFileEditor other(&window);
    other.LoadFromFile(path);
    return TextOf(other);
  }

  ScratchDir dir_;
  TFakeEditorPlatform window_;
  TFaultyFileSystem fs_;
  TZynTextFileEditor editor_;
};

TEST_F(TextFileLoadStepsTest, StepsShowTheTextAsItGrowsAndTheLastOneBindsTheFile) {
  struct Case {
    const char* name;
    std::string bytes;
    TLineEnd lineEnd;
  };
  const Case cases[] = {
      {"an LF file", Numbered(200000, "\n"), leLf},
      // The CR LF pair comes only after bytes that an LF file reads otherwise: the reading
      // starts again from the start.
      {"a CR LF file found late", "a\rb\n" + Numbered(200000, "\r\n"), leCrLf},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Path("steps.txt");
    WriteFileBytes(path, c.bytes);
    editor_.SetFileName(Path("before.txt"));
    Type("before");
    editor_.BeginLoad(path);
    EXPECT_TRUE(editor_.Loading());
    EXPECT_FALSE(editor_.IsOpen());
    EXPECT_EQ(editor_.FileName(), path);
    EXPECT_EQ(editor_.LoadSize(), c.bytes.size());
    std::int32_t lastParas = editor_.ParaCount();
    std::uint64_t lastRead = 0;
    bool sawPart = false;
    int steps = 0;
    while (!editor_.LoadStep(64 * 1024)) {
      ++steps;
      EXPECT_TRUE(editor_.Loading());
      EXPECT_FALSE(editor_.IsOpen());
      EXPECT_LE(editor_.LoadedBytes(), editor_.LoadSize());
      // A second pass over a CR LF file starts from the start again.
      if (editor_.LoadedBytes() > lastRead && editor_.ParaCount() > lastParas) sawPart = true;
      lastRead = editor_.LoadedBytes();
      lastParas = editor_.ParaCount();
      // The index behind far look-ups waits for the end of the load, unless a far look-up
      // needs it on the way; from then on it follows the paragraphs read (Check verifies it).
      if (steps == 2) {
        TParaList& text = editor_.Text();
        EXPECT_FALSE(text.IndexBuilt());
        const std::int32_t middle = text.ParaCount() / 2;
        const TParaNode* walked = text.Head();
        for (std::int32_t k = 1; k < middle; ++k) walked = walked->Next();
        EXPECT_EQ(text.GetPara(middle), walked);
        EXPECT_TRUE(text.IndexBuilt());
      }
      EXPECT_EQ(editor_.Check(), "");
      ASSERT_LT(steps, 1000);
    }
    EXPECT_TRUE(editor_.Text().IndexBuilt());
    EXPECT_TRUE(sawPart) << "the text grew between steps";
    EXPECT_GT(steps, 3);
    EXPECT_FALSE(editor_.Loading());
    EXPECT_TRUE(editor_.IsOpen());
    EXPECT_EQ(editor_.LineEnd(), c.lineEnd);
    EXPECT_EQ(editor_.LoadedBytes(), 0u);
    EXPECT_FALSE(editor_.Modified());
    EXPECT_EQ(TextOf(editor_), WholeLoad(path));
    EXPECT_EQ(editor_.Check(), "");
  }
}

TEST_F(TextFileLoadStepsTest, ACancelledOrFailedLoadLeavesTheTextAsItWasAndBindsNothing) {
  struct Case {
    const char* name;
    bool readFails;
  };
  const Case cases[] = {{"cancelled", false}, {"a read fails on the way", true}};
  const std::string path = Path("big.txt");
  WriteFileBytes(path, Numbered(40000, "\n"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    editor_.SetFileName(Path("before.txt"));
    editor_.Clear(true);
    Type("kept text");
    editor_.BeginLoad(path);
    ASSERT_FALSE(editor_.LoadStep(64 * 1024));
    ASSERT_GT(editor_.ParaCount(), 1);
    if (c.readFails) {
      fs_.Fail(TFaultyFileSystem::fcRead, EIO);
      EXPECT_THROW((void)editor_.LoadStep(64 * 1024), EInOutError);
      fs_.Reset();
    } else {
      editor_.CancelLoad();
    }
    EXPECT_FALSE(editor_.Loading());
    EXPECT_FALSE(editor_.IsOpen());
    EXPECT_EQ(TextOf(editor_), "kept text");
    EXPECT_TRUE(editor_.Modified());
    EXPECT_EQ(editor_.Check(), "");
    // Nothing is left to step on.
    EXPECT_TRUE(editor_.LoadStep(64 * 1024));
    EXPECT_EQ(TextOf(editor_), "kept text");
  }
}

TEST_F(TextFileLoadStepsTest, AFileThatCannotBeOpenedRaisesAtOnceAndStartsNoLoad) {
  Type("kept");
  EXPECT_THROW(editor_.BeginLoad(Path("missing.txt")), EInOutError);
  EXPECT_FALSE(editor_.Loading());
  EXPECT_FALSE(editor_.IsOpen());
  EXPECT_EQ(TextOf(editor_), "kept");
  // An empty name starts nothing either, and raises nothing.
  editor_.BeginLoad("");
  EXPECT_FALSE(editor_.Loading());
  EXPECT_EQ(TextOf(editor_), "kept");
}

TEST_F(TextFileLoadStepsTest, ALimitPassedOnTheWayRaisesAndKeepsTheOldText) {
  const std::string path = Path("big.txt");
  WriteFileBytes(path, Numbered(40000, "\n"));
  Type("kept");
  editor_.SetParaLimit(30000);
  editor_.BeginLoad(path);
  const auto run = [this] {
    while (!editor_.LoadStep(64 * 1024)) {}
  };
  EXPECT_THROW(run(), EEditorError);
  EXPECT_FALSE(editor_.Loading());
  EXPECT_EQ(TextOf(editor_), "kept");
}

TEST_F(TextFileLoadStepsTest, ALoadThatWrapsLaterWrapsTheFirstScreensAndLeavesTheRest) {
  std::string bytes;
  for (int i = 1; i <= 3000; ++i)
    bytes += "line " + std::to_string(i) + " runs on past the wrap column with more words\n";
  const std::string path = Path("wide.txt");
  WriteFileBytes(path, bytes);
  editor_.SetWordWrap(true);
  editor_.SetWrapColumn(20);
  editor_.BeginLoad(path, wtLater);
  while (!editor_.LoadStep(SIZE_MAX)) {}
  TParaList& text = editor_.Text();
  ASSERT_TRUE(text.WrapPending());
  EXPECT_FALSE(text.WrapLater()) << "a load that ended wraps its own edits at once";
  EXPECT_GE(editor_.LineCount() - (editor_.ParaCount() - text.WrapPendingFrom() + 1),
            TParaList::WrapAtOnceLines);
  EXPECT_EQ(editor_.Check(), "");
  while (!text.WrapPendingStep(500)) {}
  const std::int32_t lines = editor_.LineCount();
  EXPECT_EQ(TextOf(editor_), WholeLoad(path));
  text.RewrapAll();
  EXPECT_EQ(editor_.LineCount(), lines);
}

}  // namespace
