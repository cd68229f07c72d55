// The text of an editor view as a reader sees it: offsets and positions both ways, units
// around an offset, questions that count only what they need, and change events that,
// replayed on a copy of the text, give the text back after every command.
#include "EditorTestSupport.h"

#include "common/TextCodec.h"
#include "editor/engine/AccessibleText.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace zyn;
using namespace zyn::test;

namespace {

// The whole text as a reader gets it: characters by the editor's rule, "\n" between
// paragraphs.
std::u32string ReaderText(const TZynCustomEditor& editor) {
  return DecodeToUnicode(TextOf(editor));
}

// Applies the events to a copy of the text and checks what each says was removed.
class TReplaySink final : public IAccessibleTextSink {
public:
  explicit TReplaySink(std::u32string text) : copy(std::move(text)) {}
  void TextInserted(std::int64_t offset, const std::string& text) override {
    ASSERT_LE(offset, static_cast<std::int64_t>(copy.size()));
    copy.insert(static_cast<std::size_t>(offset), DecodeToUnicode(text));
    log += "+" + std::to_string(offset) + ":" + text + " ";
  }
  void TextRemoved(std::int64_t offset, const std::string& text) override {
    const std::u32string removed = DecodeToUnicode(text);
    ASSERT_LE(offset + static_cast<std::int64_t>(removed.size()),
              static_cast<std::int64_t>(copy.size()))
        << log << " then -" << offset << ":" << text;
    const std::u32string was = copy.substr(static_cast<std::size_t>(offset), removed.size());
    if (removed.find_first_not_of(U'\uFFFC') != std::u32string::npos) {
      EXPECT_EQ(was, removed);
    }
    copy.erase(static_cast<std::size_t>(offset), removed.size());
    log += "-" + std::to_string(offset) + ":" + text + " ";
  }
  void CaretMoved(std::int64_t offset) override { caret = offset; }
  void SelectionChanged(std::int64_t start, std::int64_t end) override { selection = {start, end}; }
  std::u32string copy;
  std::string log;
  std::int64_t caret = -1;
  TTextRange selection{-1, -1};
};

struct TReader {
  explicit TReader(std::string_view text) : fixture(text), sink(ReaderText(*fixture.editor)) {
    reader = std::make_unique<TAccessibleText>(*fixture.editor, &sink);
  }
  TZynCustomEditor& Editor() { return *fixture.editor; }
  TEditorFixture fixture;
  TReplaySink sink;
  std::unique_ptr<TAccessibleText> reader;
};

std::string Paras(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += "p" + std::to_string(i) + (i < count ? "\n" : "");
  return text;
}

TEST(TAccessibleText, OffsetsAndPositionsAgreeBothWays) {
  // Two-byte, three-byte and lone high bytes are one character each.
  TReader r("ab\n\xC3\xA9t\x80x\n\n\xE2\x82\xAC end");
  const std::u32string whole = ReaderText(r.Editor());
  ASSERT_EQ(r.reader->CharCount(), static_cast<std::int64_t>(whole.size()));
  for (std::int64_t o = 0; o <= r.reader->CharCount(); ++o) {
    SCOPED_TRACE(o);
    TTextOffsets offsets(r.Editor().Text());
    EXPECT_EQ(offsets.OffsetOf(offsets.PosAt(o)), o);
    for (std::int64_t to = o; to <= r.reader->CharCount() + 1; ++to)
      EXPECT_EQ(DecodeToUnicode(r.reader->Text(o, to)),
                whole.substr(static_cast<std::size_t>(o), static_cast<std::size_t>(to - o)));
  }
}

TEST(TAccessibleText, UnitsAroundAnOffset) {
  struct Case {
    const char* name;
    std::int64_t offset;
    TTextUnit unit;
    TTextRange before, at, after;
  };
  // "one two\n  three\nfour": "one two" at 0..6, its break at 7, "  three" at 8..14, its
  // break at 15, "four" at 16..19; 20 characters.
  const Case cases[] = {
      {"o|ne char", 1, tuChar, {0, 1}, {1, 2}, {2, 3}},
      {"|one word", 0, tuWord, {0, 0}, {0, 4}, {4, 8}},
      {"one |two word", 4, tuWord, {0, 4}, {4, 8}, {8, 10}},
      {"two word takes the break", 6, tuWord, {0, 4}, {4, 8}, {8, 10}},
      {"|  three leading blanks", 8, tuWord, {4, 8}, {8, 10}, {10, 16}},
      {"one two| line", 7, tuLine, {0, 0}, {0, 8}, {8, 16}},
      {"  thr|ee line", 13, tuLine, {0, 8}, {8, 16}, {16, 20}},
      {"fo|ur paragraph", 18, tuParagraph, {8, 16}, {16, 20}, {20, 20}},
      {"end of text", 20, tuChar, {19, 20}, {20, 20}, {20, 20}},
      {"all", 5, tuAll, {0, 0}, {0, 20}, {20, 20}},
  };
  TReader r("one two\n  three\nfour");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TTextRange at = r.reader->UnitAt(c.offset, c.unit);
    EXPECT_EQ(at.Start, c.at.Start);
    EXPECT_EQ(at.End, c.at.End);
    const TTextRange before = r.reader->UnitBefore(c.offset, c.unit);
    EXPECT_EQ(before.Start, c.before.Start);
    EXPECT_EQ(before.End, c.before.End);
    const TTextRange after = r.reader->UnitAfter(c.offset, c.unit);
    EXPECT_EQ(after.Start, c.after.Start);
    EXPECT_EQ(after.End, c.after.End);
  }
}

TEST(TAccessibleText, LinesAreTheWrappedLinesShown) {
  TReader r("aaaa bbbb cccc");
  r.Editor().SetWrapColumn(6);
  r.Editor().SetWordWrap(true);
  ASSERT_EQ(r.Editor().LineCount(), 3);
  const TTextRange second = r.reader->UnitAt(6, tuLine);
  EXPECT_EQ(r.reader->Text(second.Start, second.End), "bbbb ");
  const TTextCell cell = r.reader->CellOf(6);
  EXPECT_EQ(cell.Line, 2);
  EXPECT_EQ(cell.Col, 2);
  EXPECT_EQ(r.reader->OffsetAtCell(2, 2), 6);
}

TEST(TAccessibleText, AQuestionNearTheStartCountsOnlyTheParagraphsBeforeIt) {
  TReader r(Paras(3000));
  TTextOffsets offsets(r.Editor().Text());
  EXPECT_EQ(offsets.Text(3, 8), "p2\np3");
  EXPECT_EQ(offsets.CountedChars(3), 2);
  EXPECT_EQ(offsets.CountedChars(2000), -1);
  // Far offsets go block by block and still land where the text says.
  const std::int64_t start = offsets.ParaStart(2500);
  EXPECT_EQ(offsets.Text(start, start + 5), "p2500");
  EXPECT_EQ(offsets.PosAt(start + 2), (TParaPos{2500, 3}));
  EXPECT_EQ(offsets.Check(), "");
}

TEST(TAccessibleText, TypingSendsTheCharacterAndTheCaret) {
  TReader r("ab\ncd");
  r.Editor().MoveCaretTo(2, 2, smCollapse);
  EXPECT_EQ(r.sink.caret, 4);
  r.fixture.Do(ccTypedChar, U'\u00E9');
  EXPECT_EQ(r.sink.log, "+4:\xC3\xA9 ");
  EXPECT_EQ(r.sink.caret, 5);
  r.sink.log.clear();
  r.fixture.Do(ccBack);
  EXPECT_EQ(r.sink.log, "-4:\xC3\xA9 ");
  r.sink.log.clear();
  r.fixture.Do(ccHome);
  r.fixture.Do(ccBack);
  EXPECT_EQ(r.sink.log, "-2:\n ");
  EXPECT_EQ(r.sink.caret, 2);
  r.fixture.Do(ccExtendRight);
  EXPECT_EQ(r.sink.selection, (TTextRange{2, 3}));
  // A caret that moves without a selection tells no selection change; one gone is told.
  r.fixture.Do(ccLeft);
  EXPECT_EQ(r.sink.selection, (TTextRange{2, 2}));
  r.sink.selection = {-1, -1};
  r.fixture.Do(ccRight);
  EXPECT_EQ(r.sink.selection, (TTextRange{-1, -1}));
}

TEST(TAccessibleText, EditCallsChangeTheTextThroughTheEditor) {
  TReader r("one two");
  EXPECT_TRUE(r.reader->Replace(4, 7, "2\nthree"));
  EXPECT_EQ(TextOf(r.Editor()), "one 2\nthree");
  EXPECT_EQ(r.sink.copy, ReaderText(r.Editor()));
  r.reader->Select(0, 3);
  EXPECT_EQ(r.Editor().View().SelStart, (TParaPos{1, 1}));
  EXPECT_EQ(r.Editor().View().SelEnd, (TParaPos{1, 4}));
  r.reader->SetCaret(8);
  EXPECT_EQ(r.reader->CaretOffset(), 8);
  r.Editor().SetReadOnly(true);
  EXPECT_FALSE(r.reader->Replace(0, 1, "x"));
  EXPECT_EQ(TextOf(r.Editor()), "one 2\nthree");
}

TEST(TAccessibleText, ABlockDeletedAfterTheWholeTextWasCountedIsToldAndCounted) {
  struct Case {
    const char* name;
    TParaPos from, to;
  };
  // Blocks that start inside a block of counts, at the text's start and in mid-paragraph,
  // and that reach the text's end.
  const Case cases[] = {
      {"p300|..|p900", {300, 1}, {900, 1}},
      {"|p1..|p1000", {1, 1}, {1000, 1}},
      {"p2|0..p11|00", {20, 3}, {1100, 4}},
      {"p600|..p1200|", {600, 1}, {1200, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TReader r(Paras(1200));
    // A selection to the end counts the whole text, as Select All does.
    (void)r.reader->CharCount();
    r.Editor().MoveCaretTo(c.from.Para, c.from.Pos, smCollapse);
    r.Editor().MoveCaretTo(c.to.Para, c.to.Pos, smExtend);
    r.fixture.Do(ccDel);
    ASSERT_TRUE(r.sink.copy == ReaderText(r.Editor())) << r.sink.log;
    EXPECT_EQ(r.reader->Check(), "");
    EXPECT_EQ(r.reader->CharCount(), static_cast<std::int64_t>(r.sink.copy.size()));
    // Questions on both sides of the deleted block read what a fresh count reads.
    TTextOffsets fresh(r.Editor().Text());
    for (const std::int32_t para : {1, c.from.Para, r.Editor().ParaCount()}) {
      SCOPED_TRACE(para);
      const std::int64_t start = fresh.ParaStart(para);
      EXPECT_EQ(r.reader->Text(start, start + 6), fresh.Text(start, start + 6));
    }
  }
}

TEST(TTextOffsets, RemovalsInARowAnswerQuestionsOnBothSidesOfThem) {
  TEditorFixture fixture(Paras(1000));
  TParaList& list = fixture.editor->Text();
  TTextOffsets offsets(list);
  (void)offsets.CharCount();
  // Paragraphs 401 to 600 removed one by one at 401, asked about between the removals as a
  // reader asks while a block goes.
  for (int k = 0; k < 200; ++k) {
    SCOPED_TRACE(k);
    list.DeleteParagraph(nullptr, 401);
    EXPECT_EQ(offsets.Removed(401), 4);
    EXPECT_EQ(offsets.ParaStart(300), TTextOffsets(list).ParaStart(300));
    EXPECT_EQ(offsets.CountedChars(401), 4);
    ASSERT_EQ(offsets.Check(), "");
  }
  TTextOffsets fresh(list);
  EXPECT_EQ(offsets.ParaStart(401), fresh.ParaStart(401));
  EXPECT_EQ(offsets.ParaStart(800), fresh.ParaStart(800));
  EXPECT_EQ(offsets.CharCount(), fresh.CharCount());
  EXPECT_EQ(offsets.Check(), "");
}

TEST(TAccessibleText, EventsReplayedGiveTheTextAfterEveryCommand) {
  const std::uint16_t commands[] = {
      ccTypedChar, ccTypedChar, ccTypedChar, ccNewLine, ccBack, ccDel,  ccDelWord,    ccDelLine,
      ccDelEol,    ccDelBol,    ccLeft,      ccRight,   ccUp,   ccDown, ccExtendDown, ccExtendRight,
      ccHome,      ccEnd,       ccUndo,      ccRedo,    ccIns,  ccTab,  ccWordRight,  ccLastPage};
  const char32_t chars[] = {U'a', U' ', U'\u00E9', U'\u20AC', U'z'};
  for (unsigned seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 rng(seed);
    // Enough paragraphs for the counts to fill blocks, with a second view sharing the text.
    TReader r(Paras(700));
    TFakeEditorPlatform otherWindow;
    TZynCustomEditor other(&otherWindow);
    other.Attach(&r.Editor());
    TReplaySink otherSink(ReaderText(other));
    TAccessibleText otherReader(other, &otherSink);
    r.Editor().SetWordWrap(seed % 2 == 0);
    r.Editor().MoveCaretTo(650, 1, smCollapse);
    // A reader asks for the count first, as a screen reader does on meeting the text.
    (void)r.reader->CharCount();
    (void)otherReader.CharCount();
    for (int step = 0; step < 250; ++step) {
      SCOPED_TRACE(step);
      const std::uint16_t cmd = commands[rng() % std::size(commands)];
      const unsigned roll = rng() % 40;
      if (roll < 4) {
        // Now and then an edit of the other view, and a paste of lines.
        other.MoveCaretTo(static_cast<std::int32_t>(rng() % 700) + 1, 1, smCollapse);
        (void)other.InsertTextAtCaret("x\ny");
        // The view whose text changed under it places its caret when it paints next.
        r.Editor().PaintFinished();
      } else if (roll == 4) {
        // A replace through the whole text, far from any caret, the replacement longer.
        (void)r.Editor().Replace("p6", "\xC3\xA9\xC3\xA9", sfReplaceAll | sfGlobal | sfMatchCase);
      } else if (roll == 5) {
        r.Editor().SetWordWrap(!r.Editor().WordWrap());
      } else {
        r.fixture.Do(cmd, chars[rng() % std::size(chars)]);
      }
      ASSERT_TRUE(r.sink.copy == ReaderText(r.Editor()))
          << "command " << cmd << ": " << r.sink.log << " told, the text is now "
          << EncodeUtf8(ReaderText(r.Editor())
                            .substr(r.sink.copy.size() > 40 ? r.sink.copy.size() - 40 : 0));
      ASSERT_TRUE(otherSink.copy == ReaderText(other)) << otherSink.log;
      r.sink.log.clear();
      otherSink.log.clear();
      ASSERT_EQ(r.reader->Check(), "");
      ASSERT_EQ(r.reader->CharCount(), static_cast<std::int64_t>(r.sink.copy.size()));
      ASSERT_EQ(r.sink.caret, r.reader->CaretOffset());
    }
  }
}

}  // namespace
