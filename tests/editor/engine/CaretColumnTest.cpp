// The caret's display column carried across edits: after every random edit, move and
// setting change, each answer equals the column counted from the start of the line.
#include "editor/engine/CaretColumn.h"

#include "common/TextCodec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

using namespace zyn;

namespace {

// Checks the display columns that TCaretColumn gives against columns TParaList counts afresh from
// the start of the line. One test makes random edits, moves and setting changes from fixed seeds;
// the other types chosen pieces at the end of a line. In both, one TCaretColumn stays in use while
// the list changes and is told nothing about the changes, so it has to notice by itself when what
// it remembers no longer holds.
struct TRandom {
  std::mt19937 engine;
  int In(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine); }
  bool Chance(int percent) { return In(0, 99) < percent; }
  std::string Text(int maxLength) {
    // Besides letters, blanks and tabs there are whole characters of two and three bytes, and the
    // lone bytes C3 and A9, which become one character when they land side by side. The length
    // passed to Text counts these pieces, not bytes.
    static const char* const pieces[] = {"a",    "b", " ",
                                         "\t",   "-", "\xC3\xA9",
                                         "x",    "y", "\xC3",
                                         "\xA9", "w", "\xE2\x82\xAC",
                                         "z",    "q", "\xE6\x97\xA5",
                                         "  "};
    std::string out;
    for (int k = In(1, maxLength); k > 0; --k)
      out += pieces[In(0, static_cast<int>(std::size(pieces)) - 1)];
    return out;
  }
};

// The column as the list counts it, from the start of the line.
std::int32_t Counted(TParaList& list, std::int32_t line, std::int32_t col) {
  const char* text = nullptr;
  std::int32_t length = 0;
  list.GetLine(line, text, length);
  return list.PosToCol(text, length, col);
}

struct TCase {
  const char* name;
  bool wordWrap;
  std::int32_t wrapColumn;
};

TEST(TCaretColumn, AgreesWithCountingFromTheLineStartAfterEveryStep) {
  const TCase cases[] = {
      {"wrap off", false, 80},
      {"wrap at 30", true, 30},
      {"wrap at 7", true, 7},
  };
  for (const TCase& c : cases) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
      SCOPED_TRACE(std::string(c.name) + " seed " + std::to_string(seed));
      TRandom rnd{std::mt19937(seed)};
      TParaList list(nullptr, 0, c.wordWrap);
      list.SetWrapColumn(c.wrapColumn);
      for (int k = 0; k < 6; ++k) {
        const std::string text = rnd.Text(60);
        ASSERT_EQ(list.AppendParagraph(text.data(), static_cast<std::int32_t>(text.size()), false),
                  oeOk);
      }
      // Kept for all 1500 steps of a run; a new one per step would have nothing to carry over and
      // the test would prove little.
      TCaretColumn column;
      // The caret: a line and a column, moved by typing like the editor does.
      std::int32_t line = 1;
      std::int32_t col = 1;
      for (int step = 0; step < 1500; ++step) {
        const std::int32_t lines = list.LineCount();
        line = std::clamp(line, 1, lines);
        std::int32_t start = 0;
        const std::int32_t para = list.LineToParaPos(line, start);
        // start is the number of the paragraph's bytes before this line: if 7 bytes precede it,
        // column 1 is position 8 of the paragraph.
        const std::int32_t pos = start + col;
        const int what = rnd.In(0, 99);
        std::string step_name;
        // Four times in five a single byte is typed: a, b, a tab or a lone C3, which a later A9
        // can complete to a character.
        if (what < 45) {
          // Typing at the caret: the caret goes behind the new bytes.
          const std::string typed =
              rnd.Chance(80) ? std::string(1, "ab\t\xC3"[rnd.In(0, 3)]) : rnd.Text(3);
          step_name = "type";
          if (list.InsertChars(nullptr, para, pos, typed.data(),
                               static_cast<std::int32_t>(typed.size())) == oeOk) {
            std::int32_t newCol = 0;
            // The insertion may wrap the paragraph anew and put the caret on another line, so line
            // and column are worked out again from the paragraph position.
            line = list.ParaPosToLine(para, pos + static_cast<std::int32_t>(typed.size()), newCol);
            col = newCol;
          }
        } else if (what < 55) {
          step_name = "delete at the caret";
          list.DeleteChars(nullptr, para, pos, rnd.In(1, 3));
        } else if (what < 62) {
          step_name = "edit elsewhere";
          // This can be the caret's own paragraph, or one above it whose wrapping changes and so
          // shifts the line numbers below.
          const std::int32_t other = rnd.In(1, list.ParaCount());
          const std::string text = rnd.Text(4);
          (void)list.ReplaceChars(nullptr, other, rnd.In(1, list.ParaLength(other) + 1),
                                  rnd.In(0, 2), text.data(),
                                  static_cast<std::int32_t>(text.size()));
        } else if (what < 65) {
          step_name = "split";
          std::int32_t indent = 0;
          (void)list.SplitParagraph(nullptr, para, pos, true, indent, 0);
        } else if (what < 67) {
          step_name = "tab size";
          // Columns behind a tab can change here although no byte of the text does.
          list.SetTabSize(static_cast<std::uint8_t>(rnd.In(1, 9)));
        } else if (what < 85) {
          step_name = "move along the line";
          // There is no upper bound, so the caret may stand beyond the end of the line.
          col = std::max(1, col + rnd.In(-4, 4));
        } else {
          step_name = "move to another line";
          line = rnd.In(1, list.LineCount());
          col = rnd.In(1, 40);
        }
        SCOPED_TRACE("step " + std::to_string(step) + ": " + step_name);
        line = std::clamp(line, 1, list.LineCount());
        // The caret's column, the line's end and a few places around the caret.
        for (const std::int32_t at : {col, col + 1, col - 1, col + 3, 1000, col}) {
          const char* text = nullptr;
          std::int32_t length = 0;
          list.GetLine(line, text, length);
          // 1000 is a mark for the end of the line and becomes length + 1. The other places are
          // raised to at least 1, since col - 1 is 0 when the caret is in column 1.
          const std::int32_t query = at == 1000 ? length + 1 : std::max(at, 1);
          ASSERT_EQ(column.DisplayCol(list, line, query), Counted(list, line, query))
              << "line " << line << " col " << query;
        }
      }
    }
  }
}

TEST(TCaretColumn, TypingOnAtTheLineEndKeepsTheEndsColumn) {
  // Each typed piece lands at the end of the line while the caret stands there; the pieces
  // hold tabs, wide characters and the bytes of a character split over two keystrokes.
  struct Case {
    const char* name;
    const char* line;
    std::vector<const char*> typed;
  };
  // The split characters are the hard cases: after e and C3 the line has two characters, and A9
  // adds a byte but no third character, so the end column cannot be had by adding up typed bytes.
  const Case cases[] = {
      {"abc + letters", "abc", {"d", "e", "f"}},
      {"abc + a tab, then letters", "abc", {"\t", "x", "yz", "\t", "w"}},
      {"a\tb + letters after a tab", "a\tb", {"c", "d", "\t", "e"}},
      {"wide + wide", "\xE6\x97\xA5", {"\xE6\x97\xA5", "a"}},
      {"e + an accent typed in two bytes", "e", {"\xC3", "\xA9", "f"}},
      {"euro in three keystrokes", "x", {"\xE2", "\x82", "\xAC", "\t", "y"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::int32_t tabSize : {1, 4, 8}) {
      SCOPED_TRACE("tab size " + std::to_string(tabSize));
      TParaList list(nullptr, 0, false);
      list.SetTabSize(static_cast<std::uint8_t>(tabSize));
      const std::string start = c.line;
      ASSERT_EQ(list.AppendParagraph(start.data(), static_cast<std::int32_t>(start.size()), false),
                oeOk);
      TCaretColumn column;
      for (const char* piece : c.typed) {
        const std::int32_t end = list.ParaLength(1) + 1;
        // The caret's column and the column past the end, as placing the caret asks them.
        ASSERT_EQ(column.DisplayCol(list, 1, end), Counted(list, 1, end));
        // Asked last before the insertion, so the piece arrives while the latest answer was for a
        // place beyond the text.
        ASSERT_EQ(column.DisplayCol(list, 1, end + 2), Counted(list, 1, end + 2));
        ASSERT_EQ(
            list.InsertChars(nullptr, 1, end, piece, static_cast<std::int32_t>(std::strlen(piece))),
            oeOk);
        const std::int32_t after = list.ParaLength(1) + 1;
        SCOPED_TRACE(std::string("typed ") + piece);
        ASSERT_EQ(column.DisplayCol(list, 1, after), Counted(list, 1, after));
        // Going back near the line's start and then to the end again checks that answers do not
        // depend on the order of questions. In the line of wide characters, position 2 lies inside
        // the first one.
        ASSERT_EQ(column.DisplayCol(list, 1, 2), Counted(list, 1, 2));
        ASSERT_EQ(column.DisplayCol(list, 1, after), Counted(list, 1, after));
      }
    }
  }
}

}  // namespace
