// Long seeded random edit sequences on a paragraph list, checked after every step against a
// plain reference: a vector of byte strings, wrapped from scratch with its own simple code.
#include "editor/engine/ParaList.h"

#include "common/TextCodec.h"

#include "RandomRunSettings.h"
#include "TextStoreSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

using namespace zyn;
using namespace zyn::test;

namespace {

// ---- The reference wrap, written straight from the rule, one character at a time. ----

bool Blank(char c) {
  return c == ' ' || c == '\t';
}

// Bytes of the characters that fit in cols display columns from from, or rest + 1.
int RefFit(const std::string& text, std::size_t from, int cols, int tab) {
  // The view starts at from, so every index below, and the result, counts bytes from the start of
  // the line and not of the paragraph.
  const std::string_view rest = std::string_view(text).substr(from);
  int used = 0;
  std::size_t i = 0;
  while (i < rest.size()) {
    if (rest[i] == '\t') {
      // A tab moves to the next multiple of tab: with tab 4, a used of 1 becomes 4 and a used of 4
      // becomes 8. It may jump past cols, and then still counts as fitting.
      used = (used / tab + 1) * tab;
      ++i;
    } else {
      ++used;
      // A character of several bytes takes one column but moves i by its whole length, so a forced
      // break does not fall inside it.
      i += zyn::CharLength(rest, i);
    }
    // The character that fills the last column is counted in. For "abcd" with cols 3 this returns
    // 3, the offset of 'd', the first character that does not fit.
    if (used >= cols) return static_cast<int>(i);
  }
  // One more than the rest can't be less than the bytes remaining, so the loop in RefWrap ends on
  // it.
  return static_cast<int>(rest.size()) + 1;
}

// Gives the zero-based offset of each line's first byte; the first is 0 even for an empty
// paragraph. "aaaa bbbb cccc" at wrap 10 has fit 10, goes back to the blank at 9, skips it and
// gives {0, 10}.
std::vector<int> RefWrap(const std::string& text, int wrap, int tab) {
  std::vector<int> starts{0};
  if (wrap == NoWrap || wrap == 0 || text.empty()) return starts;
  std::size_t lineStart = 0;
  int remaining = static_cast<int>(text.size());
  int fit = RefFit(text, 0, wrap, tab);
  // lineStart + remaining stays equal to the text's size, so fit < remaining means that the byte
  // at lineStart + fit exists and can be read below.
  while (fit < remaining) {
    // Back from the first character that does not fit to a blank, tab or hyphen.
    std::size_t next = lineStart + static_cast<std::size_t>(fit);
    // The search begins at the character that does not fit, so a blank or hyphen just behind the
    // edge still ends the line. If none is found down to k = 0, next keeps its value from above
    // and the line is cut at fit.
    for (int k = fit; k >= 0; --k) {
      const char c = text[lineStart + static_cast<std::size_t>(k)];
      if (Blank(c) || c == '-') {
        // A hyphen stays on the line it ends, while blanks are skipped and hang on that line.
        // "abc-def" at wrap 3 finds the hyphen at 3 and starts the next line at 4. Even a match at
        // k = 0 moves next forward, so the outer loop can't stand still.
        next = lineStart + static_cast<std::size_t>(k) + (c == '-' ? 1 : 0);
        while (next < text.size() && Blank(text[next])) ++next;
        break;
      }
    }
    remaining -= static_cast<int>(next - lineStart);
    // Trailing blanks may use up the whole paragraph. "abc   " at wrap 3 skips to offset 6, and
    // without this test an empty last line would be added.
    if (remaining <= 0) break;
    starts.push_back(static_cast<int>(next));
    lineStart = next;
    fit = RefFit(text, lineStart, wrap, tab);
  }
  return starts;
}

// ---- The reference text: paragraphs, markers and the edit rules on them. ----

struct TRef {
  // There is at least one paragraph at all times; DeleteParagraph keeps to this, and Limits relies
  // on it when it calls back().
  std::vector<std::string> paras{""};
  // A cleared marker has paragraph 0. Paragraphs count from 1, so the updates below leave it
  // alone.
  std::array<TParaPos, MarkerCount> markers{};
  std::int32_t lengthLimit = 32767;
  std::int32_t byteLimit = MaxLongInt;
  std::int32_t paraLimit = MaxLongInt;
  // While this is false an edit neither records a call nor moves markers. Compound edits turn it
  // off for their inner steps and then report one event, so that markers are not moved twice.
  bool notify = true;
  // An edit carried out even where it leaves the same bytes (a character overwritten by
  // itself): it writes a record and sets Modified like any other.
  bool edited = false;
  std::vector<std::string> told;  // the notifications the acting view should hear

  void Tell(const std::string& call) {
    if (notify) told.push_back(call);
  }

  // Paragraph numbers and positions count from 1, vector and string offsets from 0. The reference
  // is good only until paras gains or loses an element.
  std::string& At(int para) { return paras[static_cast<std::size_t>(para - 1)]; }
  int Len(int para) { return static_cast<int>(At(para).size()); }
  int Count() const { return static_cast<int>(paras.size()); }

  // A marker standing exactly at pos moves along with the text behind it. A count of 0 is told
  // too, for a replacement of equal length, and moves nothing.
  void Inserted(int para, int pos, int count) {
    Tell("CharsInserted(" + std::to_string(para) + "," + std::to_string(pos) + "," +
         std::to_string(count) + ")");
    if (notify)
      for (TParaPos& m : markers)
        if (m.Para == para && m.Pos >= pos) m.Pos += count;
  }
  // Markers inside the deleted range are cleared, those behind it move left. Deleting 3 bytes at 2
  // clears a marker at 3 and takes one at 6 to 3.
  void Deleted(int para, int pos, int count) {
    Tell("CharsDeleted(" + std::to_string(para) + "," + std::to_string(pos) + "," +
         std::to_string(count) + ")");
    if (notify)
      for (TParaPos& m : markers)
        if (m.Para == para && m.Pos >= pos)
          m = m.Pos < pos + count ? TParaPos{} : TParaPos{para, m.Pos - count};
  }
  // A marker at or behind the split goes to the new paragraph, shifted by the indent. With a split
  // at 3 and indent 3, a marker at 4 lands at 3 + 4 - 3 + 1 = 5. With pos 1 and indent 0 the
  // positions stay and just the paragraph number rises, which is how inserted paragraphs are
  // reported.
  void Split(int para, int pos, int indent) {
    Tell("ParaSplit(" + std::to_string(para) + "," + std::to_string(pos) + "," +
         std::to_string(indent) + ")");
    if (notify)
      for (TParaPos& m : markers) {
        if (m.Para > para)
          ++m.Para;
        else if (m.Para == para && m.Pos >= pos)
          m = TParaPos{para + 1, indent + m.Pos - pos + 1};
      }
  }
  // Positions of the second paragraph continue from joinPos: after a join at 3 its position 2
  // becomes 4. Markers in the first paragraph stay where they are.
  void Joined(int para, int joinPos) {
    Tell("ParasJoined(" + std::to_string(para) + "," + std::to_string(joinPos) + ")");
    if (notify)
      for (TParaPos& m : markers) {
        if (m.Para == para + 1)
          m = TParaPos{para, m.Pos + joinPos - 1};
        else if (m.Para > para + 1)
          --m.Para;
      }
  }
  void ParaGone(int para) {
    Tell("ParaDeleted(" + std::to_string(para) + ")");
    if (notify)
      for (TParaPos& m : markers) {
        if (m.Para == para)
          m = TParaPos{};
        else if (m.Para > para)
          --m.Para;
      }
  }

  std::int64_t Bytes() const {
    // Each break between two paragraphs counts as two bytes, so "abc" and "def" together make 8.
    std::int64_t bytes = 2 * (Count() - 1);
    for (const std::string& p : paras) bytes += static_cast<std::int64_t>(p.size());
    return bytes;
  }
  // The limits as the rule states them, for adding addParas paragraphs and addBytes bytes.
  TEditorErrorCode Limits(int para, int addParas, std::int64_t addBytes) {
    // The tests run in the order paragraphs, bytes, length, and the first limit passed decides the
    // code. A para of 0 means that no single paragraph is meant, which leaves out the length test.
    if (addParas > 0 || para > paraLimit) {
      std::int64_t max = paraLimit;
      // An empty last paragraph is not held against the limit. With limit 1 and one empty
      // paragraph max becomes 2, so one more may be added; with "x" in it max stays 1 and the
      // addition is refused.
      if (para <= paraLimit && paras.back().empty() && paraLimit != MaxLongInt) ++max;
      if (Count() + addParas > max) return oeTooManyParas;
    }
    if (Bytes() + addBytes > byteLimit) return oeTooManyBytes;
    if (para != 0 && addParas == 0 && para <= Count() && Len(para) + addBytes > lengthLimit)
      return oeParaTooLong;
    return oeOk;
  }

  TEditorErrorCode InsertChars(int para, int pos, const std::string& s) {
    if (s.empty()) return oeOk;
    std::string& t = At(para);
    // Tested before the padding goes in, so a refused insertion leaves the paragraph as it was.
    if (const TEditorErrorCode code = Limits(para, 0, static_cast<std::int64_t>(s.size()));
        code != oeOk)
      return code;
    // A position behind the end is reached by filling with blanks: pos 5 in an empty paragraph
    // needs 5 - 1 - 0 = 4. The event below still names just pos and the bytes of s, not the fill.
    if (pos > Len(para) + 1) t.append(static_cast<std::size_t>(pos - 1 - Len(para)), ' ');
    t.insert(static_cast<std::size_t>(pos - 1), s);
    Inserted(para, pos, static_cast<int>(s.size()));
    return oeOk;
  }
  void DeleteChars(int para, int pos, int count) {
    // Cuts the count at the paragraph's end: length 3, pos 2 and count 10 leave 2. For a pos
    // behind the end the result is zero or less, and then nothing is deleted or told.
    count = std::min(count, Len(para) - pos + 1);
    if (count <= 0) return;
    At(para).erase(static_cast<std::size_t>(pos - 1), static_cast<std::size_t>(count));
    Deleted(para, pos, count);
  }
  // Past the end there is nothing to overwrite: an insertion, with its limit test.
  TEditorErrorCode ReplaceChars(int para, int pos, int oldCount, const std::string& s) {
    if (pos > Len(para) + 1) return InsertChars(para, pos, s);
    // The return above keeps the upper bound at 0 or more, as std::clamp needs. At the position
    // just behind the last byte the bound is 0, and the replacement becomes a plain insertion.
    oldCount = std::clamp(oldCount, 0, Len(para) - pos + 1);
    const int newCount = static_cast<int>(s.size());
    if (oldCount == 0 && newCount == 0) return oeOk;
    At(para).replace(static_cast<std::size_t>(pos - 1), static_cast<std::size_t>(oldCount), s);
    edited = true;
    // Only the difference in length is told, at the place where old and new text part. One byte
    // replaced by three at 2 gives an insertion of 2 at 3; three replaced by one at 1 gives a
    // deletion of 2 at 2.
    if (newCount == oldCount)
      Inserted(para, pos, 0);
    else if (newCount > oldCount)
      Inserted(para, pos + oldCount, newCount - oldCount);
    else
      Deleted(para, pos + newCount, oldCount - newCount);
    return oeOk;
  }
  TEditorErrorCode InsertParaBefore(int para, const std::string& s) {
    // The two extra bytes are the new break. Passing 0 as the paragraph leaves out the length
    // test, so s itself is not measured against lengthLimit.
    if (const TEditorErrorCode code = Limits(0, 1, static_cast<std::int64_t>(s.size()) + 2);
        code != oeOk)
      return code;
    paras.insert(paras.begin() + para - 1, s);
    Split(para, 1, 0);
    return oeOk;
  }
  void InsertParaAfter(int para, const std::string& s) {
    // No limit is tested here, so this can't fail. The event is a split at the start of para + 1,
    // which pushes the paragraphs behind down by one.
    paras.insert(paras.begin() + para, s);
    Split(para + 1, 1, 0);
  }
  void DeleteParagraph(int para) {
    // The last remaining paragraph is kept, and nothing is told.
    if (Count() <= 1) return;
    paras.erase(paras.begin() + para - 1);
    ParaGone(para);
  }
  TEditorErrorCode SplitParagraph(int para, int pos, bool trim, int& indent, int indentTab) {
    pos = std::clamp(pos, 1, Len(para) + 1);
    // At the start of a paragraph the split is an empty paragraph put in front. The asked indent
    // is dropped, and the caller gets 0 back.
    if (pos == 1) {
      indent = 0;
      return InsertParaBefore(para, "");
    }
    // The old value is kept and put back, instead of simply setting true, so a split made by a
    // silent caller would stay silent.
    const bool outer = notify;
    notify = false;
    const int length = Len(para);
    InsertParaAfter(para, At(para).substr(static_cast<std::size_t>(pos - 1)));
    // Blanks are trimmed only if text follows the split; at the very end they stay. "abc   def" at
    // 7 counts 3 blanks and deletes 9 - 7 + 1 + 3 = 6 bytes from 4, leaving "abc".
    if (pos <= length) {
      int blanks = 0;
      while (trim && pos - 1 - blanks > 0 &&
             Blank(At(para)[static_cast<std::size_t>(pos - 2 - blanks)]))
        ++blanks;
      DeleteChars(para, pos - blanks, length - pos + 1 + blanks);
    }
    std::string prefix;
    if (indent > 0) {
      // An indent of 6 with tabs of 4 gives one tab and two blanks: 3 bytes for 6 columns.
      if (indentTab > 0)
        prefix = std::string(static_cast<std::size_t>(indent / indentTab), '\t') +
                 std::string(static_cast<std::size_t>(indent % indentTab), ' ');
      else
        prefix = std::string(static_cast<std::size_t>(indent), ' ');
    }
    // From here indent is a number of bytes, which is what Split needs to place markers. If a
    // limit refuses the prefix the split still stands, without an indent.
    indent = InsertChars(para + 1, 1, prefix) == oeOk ? static_cast<int>(prefix.size()) : 0;
    notify = outer;
    Split(para, pos, indent);
    return oeOk;
  }
  TEditorErrorCode JoinParagraphs(int para, int joinPos) {
    if (para >= Count()) return oeOk;
    const int length = Len(para);
    // A join at 1 of a paragraph that holds text means a join at its end. After this line joinPos
    // <= 1 is left only for an empty first paragraph.
    if (joinPos <= 1 && length > 0) joinPos = length + 1;
    const bool outer = notify;
    // An empty first paragraph is simply removed, but told as a join, so that markers of the
    // second keep their positions and move up one number.
    if (joinPos <= 1) {
      notify = false;
      DeleteParagraph(para);
      notify = outer;
      Joined(para, 1);
      return oeOk;
    }
    const std::string next = At(para + 1);
    // The paragraph grows by the second one plus any fill: "ab" and "cd" joined at 5 add 2 + 5 - 1
    // - 2 = 4 bytes and make "ab  cd". Whichever limit is passed, the caller sees oeCantJoin.
    if (Limits(para, 0, static_cast<std::int64_t>(next.size()) + joinPos - 1 - length) != oeOk)
      return oeCantJoin;
    notify = false;
    (void)InsertChars(para, joinPos, next);
    DeleteParagraph(para + 1);
    notify = outer;
    Joined(para, joinPos);
    return oeOk;
  }
  // Needs para1 < para2; the end position is the first byte that stays. Every step here tells its
  // own event, so one block deletion can give several calls.
  void DeleteBlock(int para1, int pos1, int para2, int pos2) {
    if (pos1 == 1 && pos2 == 1) {
      // k only counts. After each removal the next paragraph has moved up to number para1.
      for (int k = para1; k < para2; ++k) DeleteParagraph(para1);
      return;
    }
    if (Len(para1) - pos1 + 1 > 0) DeleteChars(para1, pos1, Len(para1) - pos1 + 1);
    // Both ends are cut before the paragraphs between them go, while para2 is still the right
    // number. Afterwards the rest of para2 is para1 + 1, ready to be joined.
    if (pos2 > 1) DeleteChars(para2, 1, pos2 - 1);
    for (int k = para1 + 1; k < para2; ++k) DeleteParagraph(para1 + 1);
    (void)JoinParagraphs(para1, Len(para1) + 1);
  }
  TEditorErrorCode InsertText(int& para, int& pos, const std::string& text) {
    auto lineEnd = [](char c) { return c == '\r' || c == '\n'; };
    // text must not be empty, since back() is read. A carriage return that is neither last nor
    // followed by a line feed is an ordinary character, so "a\rb" goes in as three bytes.
    if (text.find('\n') == std::string::npos && !lineEnd(text.back())) {
      const TEditorErrorCode code = InsertChars(para, pos, text);
      if (code == oeOk) pos += static_cast<int>(text.size());
      return code;
    }
    TEditorErrorCode code = oeOk;
    for (std::size_t i = 0; i < text.size() && code == oeOk;) {
      // Pieces end at line feeds. The line end characters at the end of a piece are then stripped,
      // so "a\r\n" has the content "a"; a last piece ending in a carriage return counts as a break
      // as well.
      const std::size_t lf = text.find('\n', i);
      const std::size_t end = lf == std::string::npos ? text.size() : lf + 1;
      std::size_t contentEnd = end;
      while (contentEnd > i && lineEnd(text[contentEnd - 1])) --contentEnd;
      const bool breaking = contentEnd < end;
      const std::string content = text.substr(i, contentEnd - i);
      // At the start of a paragraph the content becomes a paragraph of its own in front. Elsewhere
      // it is inserted and the paragraph split behind it. After the first break pos is 1, so later
      // broken pieces take the first way.
      if (breaking && pos == 1) {
        code = InsertParaBefore(para, content);
      } else {
        code = InsertChars(para, pos, content);
        if (code == oeOk) pos += static_cast<int>(content.size());
        if (breaking && code == oeOk) {
          int indent = 0;
          code = SplitParagraph(para, pos, true, indent, 0);
        }
      }
      if (breaking && code == oeOk) {
        ++para;
        pos = 1;
      }
      i = end;
    }
    // On an error the pieces before it stay in the text, and para and pos tell how far the
    // insertion came.
    return code;
  }
};

// What the list must agree with after every step.
void ExpectSame(TParaList& list, TRef& ref, int wrap, int tab, const std::string& step) {
  // A failed ASSERT leaves only this function, so RunSequence must ask for fatal failures itself
  // after the call.
  SCOPED_TRACE(step);
  ASSERT_EQ(list.Check(), "");
  ASSERT_EQ(list.ParaCount(), ref.Count());
  std::int64_t bytes = 0;
  std::int64_t lines = 0;
  const TParaNode* node = list.Head();
  // The walk does not test node for null; it relies on the paragraph counts having just been found
  // equal.
  for (int para = 1; para <= ref.Count(); ++para, node = node->Next()) {
    const std::string& text = ref.At(para);
    ASSERT_EQ(std::string(node->Text(), static_cast<std::size_t>(node->TextLength())), text)
        << "paragraph " << para;
    const std::vector<int> starts = RefWrap(text, wrap, tab);
    ASSERT_EQ(node->LineCount(), static_cast<std::int32_t>(starts.size())) << "paragraph " << para;
    for (std::size_t k = 0; k < starts.size(); ++k)
      ASSERT_EQ(node->LineStart(static_cast<std::int32_t>(k)), starts[k])
          << "paragraph " << para << " line " << k;
    bytes += static_cast<std::int64_t>(text.size());
    lines += static_cast<std::int64_t>(starts.size());
  }
  EXPECT_EQ(list.ByteCount(), bytes + 2 * (ref.Count() - 1));
  EXPECT_EQ(list.LineCount(), lines);
  for (int k = 0; k < MarkerCount; ++k)
    ASSERT_EQ(list.Marker(k), ref.markers[static_cast<std::size_t>(k)]) << "marker " << k;
}

std::vector<std::string> Paragraphs(const TParaList& list) {
  std::vector<std::string> paras;
  for (const TParaNode* n = list.Head(); n; n = n->Next())
    paras.emplace_back(n->Text(), static_cast<std::size_t>(n->TextLength()));
  return paras;
}

std::vector<std::string> WrappedLines(TParaList& list, int para) {
  std::vector<std::string> lines;
  const TParaNode* node = list.GetPara(para);
  // GetLine counts a paragraph's lines from 1, while LineStart, used in ExpectSame, counts them
  // from 0.
  for (std::int32_t k = 1; k <= node->LineCount(); ++k) {
    std::int32_t length = 0;
    const char* line = node->GetLine(k, length);
    lines.emplace_back(line, static_cast<std::size_t>(length));
  }
  return lines;
}

// After an edit inside one paragraph, the lines the list names as changed cover every line
// whose text changed, and all lines below when the paragraph's line count changed.
void ExpectChangedLinesCover(TParaList& list, int para, const std::vector<std::string>& before) {
  const std::vector<std::string> after = WrappedLines(list, para);
  if (after == before) return;
  const std::int32_t changedFirst = list.ChangedFirstLine();
  const std::int32_t changedLast = list.ChangedLastLine();
  std::int32_t col = 0;
  const std::int32_t first = list.ParaPosToLine(para, 1, col);
  // Only lines present both before and after are compared; lines gained or lost are covered by the
  // size test below.
  for (std::size_t k = 0; k < std::min(before.size(), after.size()); ++k) {
    const auto line = first + static_cast<std::int32_t>(k);
    if (before[k] != after[k]) {
      EXPECT_LE(changedFirst, line) << "changed line " << line << " lies above the changed range";
      EXPECT_GE(changedLast, line) << "changed line " << line << " lies below the changed range";
    }
  }
  if (before.size() != after.size()) {
    EXPECT_EQ(changedLast, MaxLongInt) << "the lines below moved";
  }
}

struct TRandom {
  // One engine feeds every choice, so a seed repeats its run exactly. Adding, dropping or
  // reordering a draw changes what every seed tests.
  std::mt19937 engine;
  // An n of 0 is treated as 1 and gives 0, because the distribution needs low <= high.
  int Below(int n) { return std::uniform_int_distribution<int>(0, std::max(n, 1) - 1)(engine); }
  int In(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine); }
  bool Chance(int percent) { return Below(100) < percent; }
  std::string Text(int maxLength, bool lineEnds) {
    static const char* const pieces[] = {
        "a", "b", "c", "w", " ", " ", "\t", "-", "\xC3\xA9", "\xE2\x82\xAC", "\xE9", "xyz"};
    std::string out;
    // maxLength counts pieces, not bytes. With pieces of up to three bytes, 40 of them can pass
    // the length limit of 90 that RunSequence sets.
    const int n = In(1, maxLength);
    for (int k = 0; k < n; ++k) {
      if (lineEnds && Chance(12))
        out += Chance(50) ? "\r\n" : (Chance(70) ? "\n" : "\r");
      else
        out += pieces[Below(static_cast<int>(std::size(pieces)))];
    }
    return out;
  }
};

// A snapshot for the reference history: the text and the Modified state that go with it.
struct TState {
  std::vector<std::string> paras;
  bool modified;
};

// The shape of the list's paragraph index; zeros keep the list's own.
struct TIndexShape {
  std::int32_t BlockSize = 0;
  int Fanout = 0;
};

void RunSequence(unsigned seed, int steps, std::uint16_t undoSize, bool trackHistory,
                 TIndexShape shape = {}) {
  TRandom rnd{std::mt19937(seed)};
  TParaList list(nullptr, undoSize, false);
  if (shape.BlockSize > 0) list.SetIndexShape(shape.BlockSize, shape.Fanout);
  TRecordingView view;
  TRef ref;
  // Short enough that random insertions and joins run into it.
  list.SetParaLengthLimit(90);
  ref.lengthLimit = 90;
  if (seed % 2 == 0) {
    // Every other run works close to the text and paragraph limits.
    list.SetByteLimit(600);
    ref.byteLimit = 600;
    list.SetParaLimit(30);
    ref.paraLimit = 30;
  }
  bool wordWrap = false;
  int wrapColumn = 80;
  int tabSize = 8;
  bool modified = false;
  std::vector<TState> undoStack;
  std::vector<TState> redoStack;
  // Kept for the end of the run, where undoing all steps must lead back to it.
  const std::vector<std::string> start = ref.paras;

  for (int step = 0; step < steps; ++step) {
    const int count = ref.Count();
    // para, count and len describe the text before the step and are not refreshed while the
    // operation runs.
    const int para = rnd.In(1, count);
    const int len = ref.Len(para);
    const std::uint16_t undoBefore = list.UndoBuffer().UndoCount();
    const TState before{ref.paras, modified};
    view.Calls.clear();
    ref.told.clear();
    ref.edited = false;
    bool edit = true;
    bool charEdit = false;  // an edit inside paragraph para only
    const std::vector<std::string> linesBefore = WrappedLines(list, para);
    std::string name;
    int op = rnd.Below(100);
    if (count > 40 && op < 40)
      op = 40;  // keep the text from growing without end: delete paragraphs and blocks
    if (op < 14) {
      // Up to two positions behind the end + 1, to reach the filling with blanks.
      const int pos = rnd.In(1, len + 3);
      const std::string s = rnd.Text(rnd.Chance(30) ? 40 : 6, false);
      name = "InsertChars(" + std::to_string(para) + "," + std::to_string(pos) + ")";
      charEdit = true;
      ASSERT_EQ(list.InsertChars(&view, para, pos, s.data(), static_cast<std::int32_t>(s.size())),
                ref.InsertChars(para, pos, s))
          << name;
    } else if (op < 20) {
      const int pos = rnd.In(1, len + 1);
      name = "Type(" + std::to_string(para) + "," + std::to_string(pos) + ")";
      for (int k = rnd.In(1, 8); k > 0; --k) {
        // Cut to one byte, so a character of several bytes can be typed as its first byte alone.
        // The wrap has to agree on such text too.
        const std::string s = rnd.Text(1, false).substr(0, 1);
        // Moves on by what the paragraph has gained so far: length 5 and pos 3 give 5 after two
        // bytes. A refused byte leaves the place unchanged.
        const int at = pos + ref.Len(para) - len;  // typing on behind the last character
        const TEditorErrorCode code = list.InsertChars(&view, para, at, s.data(), 1);
        ASSERT_EQ(code, ref.InsertChars(para, at, s));
      }
    } else if (op < 23) {
      // Backspace or Delete held down: one byte at a time, backwards or forwards.
      const bool backwards = rnd.Chance(50);
      int pos = rnd.In(1, len + 1);
      name = std::string(backwards ? "Backspace(" : "Delete(") + std::to_string(para) + "," +
             std::to_string(pos) + ")";
      for (int k = rnd.In(1, 6); k > 0; --k) {
        if (backwards) {
          if (pos <= 1) break;
          // Backwards, the position steps down before each deletion. Forwards it stays, as the
          // following text moves up to it, and deletions behind the end do nothing.
          --pos;
        }
        list.DeleteChars(&view, para, pos, 1);
        ref.DeleteChars(para, pos, 1);
      }
    } else if (op < 28) {
      const int pos = rnd.In(1, len + 2);
      const int n = rnd.In(0, 10);
      name = "DeleteChars(" + std::to_string(para) + "," + std::to_string(pos) + "," +
             std::to_string(n) + ")";
      charEdit = true;
      list.DeleteChars(&view, para, pos, n);
      ref.DeleteChars(para, pos, n);
    } else if (op < 34) {
      const int pos = rnd.In(1, len + 2);
      const int n = rnd.In(0, 5);
      const std::string s = rnd.Chance(20) ? std::string() : rnd.Text(5, false);
      name = "ReplaceChars(" + std::to_string(para) + "," + std::to_string(pos) + ")";
      charEdit = true;
      const TEditorErrorCode code =
          list.ReplaceChars(&view, para, pos, n, s.data(), static_cast<std::int32_t>(s.size()));
      ASSERT_EQ(code, ref.ReplaceChars(para, pos, n, s)) << name;
    } else if (op < 42) {
      const int pos = rnd.In(1, len + 2);
      const bool trim = rnd.Chance(50);
      int indent = rnd.Chance(50) ? rnd.In(1, 9) : 0;
      int refIndent = indent;
      const int indentTab = rnd.Chance(50) ? 4 : 0;
      name = "SplitParagraph(" + std::to_string(para) + "," + std::to_string(pos) + ")";
      const TEditorErrorCode code = list.SplitParagraph(&view, para, pos, trim, indent, indentTab);
      ASSERT_EQ(code, ref.SplitParagraph(para, pos, trim, refIndent, indentTab)) << name;
      ASSERT_EQ(indent, refIndent) << name;
    } else if (op < 52) {
      // Keeps a following paragraph to join with whenever there are two or more; with one
      // paragraph the call must leave the text alone.
      const int at = std::min(para, std::max(count - 1, 1));
      const int joinPos = ref.Len(at) == 0 && rnd.Chance(50) ? 1 : ref.Len(at) + 1 + rnd.In(0, 3);
      name = "JoinParagraphs(" + std::to_string(at) + "," + std::to_string(joinPos) + ")";
      ASSERT_EQ(list.JoinParagraphs(&view, at, joinPos), ref.JoinParagraphs(at, joinPos)) << name;
    } else if (op < 60 && count > 1) {
      // With a single paragraph this branch is not entered and the step becomes an InsertText.
      // para2 is drawn above para1, as the reference's DeleteBlock needs.
      const int para1 = rnd.In(1, count - 1);
      const int para2 = rnd.In(para1 + 1, std::min(count, para1 + 4));
      const int pos1 = rnd.Chance(30) ? 1 : rnd.In(1, ref.Len(para1) + 1);
      const int pos2 = rnd.Chance(30) ? 1 : rnd.In(1, ref.Len(para2) + 1);
      name = "DeleteBlock(" + std::to_string(para1) + "," + std::to_string(pos1) + "," +
             std::to_string(para2) + "," + std::to_string(pos2) + ")";
      list.DeleteBlock(&view, para1, pos1, para2, pos2);
      ref.DeleteBlock(para1, pos1, para2, pos2);
    } else if (op < 68) {
      int p = para;
      int pos = rnd.In(1, len + 1);
      // Both InsertText calls move their own para and pos, so each side gets its own pair,
      // compared afterwards.
      int refPara = p;
      int refPos = pos;
      const std::string s = rnd.Text(30, true);
      name = "InsertText(" + std::to_string(para) + "," + std::to_string(pos) + ")";
      ASSERT_EQ(list.InsertText(&view, p, pos, s), ref.InsertText(refPara, refPos, s)) << name;
      ASSERT_EQ(p, refPara) << name;
      ASSERT_EQ(pos, refPos) << name;
    } else if (op < 72) {
      const std::string s = rnd.Chance(30) ? std::string() : rnd.Text(20, false);
      if (rnd.Chance(50)) {
        name = "InsertParagraphBefore(" + std::to_string(para) + ")";
        const TEditorErrorCode code =
            list.InsertParagraphBefore(&view, para, s.data(), static_cast<std::int32_t>(s.size()));
        ASSERT_EQ(code, ref.InsertParaBefore(para, s)) << name;
      } else {
        name = "InsertParagraphAfter(" + std::to_string(para) + ")";
        ASSERT_EQ(
            list.InsertParagraphAfter(&view, para, s.data(), static_cast<std::int32_t>(s.size())),
            oeOk);
        ref.InsertParaAfter(para, s);
      }
    } else if (op < 76) {
      name = "DeleteParagraph(" + std::to_string(para) + ")";
      list.DeleteParagraph(&view, para);
      ref.DeleteParagraph(para);
    } else if (op < 81) {
      edit = false;
      const int which = rnd.Below(3);
      if (which == 0) {
        wrapColumn = rnd.In(1, 30);
        name = "SetWrapColumn(" + std::to_string(wrapColumn) + ")";
        list.SetWrapColumn(wrapColumn);
      } else if (which == 1) {
        tabSize = rnd.In(1, 8);
        name = "SetTabSize(" + std::to_string(tabSize) + ")";
        list.SetTabSize(static_cast<std::uint8_t>(tabSize));
      } else {
        wordWrap = !wordWrap;
        name = "SetWordWrap";
        list.SetWordWrap(wordWrap);
      }
    } else if (op < 91) {
      edit = false;
      name = "Undo";
      if (list.UndoBuffer().UndoCount() > 0) {
        std::int32_t p = 0;
        std::int32_t pos = 0;
        const bool restored = list.Undo(&view, p, pos);
        if (trackHistory) {
          ASSERT_FALSE(undoStack.empty()) << "the list undid more than the reference holds";
          // The present state must be saved for redo before ref.paras is overwritten by the
          // snapshot.
          redoStack.push_back(TState{ref.paras, modified});
          ref.paras = undoStack.back().paras;
          // Undo returns the Modified state that goes with the text it gives back, which the
          // snapshot holds.
          ASSERT_EQ(restored, undoStack.back().modified) << name;
          undoStack.pop_back();
        } else {
          // Without snapshots the reference takes over the list's text. The step then still tests
          // Check, the wrapping and the totals, but not whether the right text came back.
          ref.paras = Paragraphs(list);
        }
        modified = restored;
        ref.markers = {};
        // Where undo puts markers is not modelled, so they are taken from the list; the same is
        // done after a redo.
        for (int k = 0; k < MarkerCount; ++k)
          ref.markers[static_cast<std::size_t>(k)] = list.Marker(k);
      }
    } else if (op < 96) {
      edit = false;
      name = "Redo";
      if (list.UndoBuffer().RedoCount() > 0) {
        std::int32_t p = 0;
        std::int32_t pos = 0;
        list.Redo(&view, p, pos);
        if (trackHistory) {
          ASSERT_FALSE(redoStack.empty()) << "the list redid more than the reference holds";
          undoStack.push_back(TState{ref.paras, modified});
          ref.paras = redoStack.back().paras;
          redoStack.pop_back();
        } else {
          ref.paras = Paragraphs(list);
        }
        modified = true;
        for (int k = 0; k < MarkerCount; ++k)
          ref.markers[static_cast<std::size_t>(k)] = list.Marker(k);
      }
    } else if (op < 98) {
      edit = false;
      name = "Save";
      list.SetModified(false);
      list.UndoBuffer().MarkAllModified();
      modified = false;
      // After a save, going back from the saved text means a text that differs from it. The redo
      // snapshots need no change, since a redo sets modified to true whatever they hold.
      for (TState& s : undoStack) s.modified = true;
    } else {
      edit = false;
      const int index = rnd.Below(MarkerCount);
      const int pos = rnd.In(1, len + 1);
      name = "SetMarker";
      list.SetMarker(index, para, pos);
      ref.markers[static_cast<std::size_t>(index)] = TParaPos{para, pos};
    }

    if (edit) {
      const std::uint16_t undoAfter = list.UndoBuffer().UndoCount();
      // The record count alone does not tell: a full history drops its oldest group to make
      // room for the new one, and the count stays.
      const bool changed = ref.paras != before.paras || undoAfter != undoBefore || ref.edited;
      if (changed) {
        modified = true;
        if (trackHistory) {
          // Far from full, so no old group was dropped to make room: the reference
          // history then matches the list's one step for one step.
          ASSERT_LT(list.UndoBuffer().BufSize() - list.UndoBuffer().FreeBytes(), 60000)
              << "the history is nearly full; the test needs shorter runs";
          ASSERT_GE(undoAfter, undoBefore);
          // If the count did not grow, the edit went into a record already there. The snapshot on
          // top is then still the state that the next undo must reach.
          if (undoAfter > undoBefore) undoStack.push_back(before);
          // A new edit makes the undone steps unreachable.
          redoStack.clear();
        }
      }
    }
    ASSERT_EQ(list.Modified(), modified) << name;
    // The column is drawn and set even while word wrap is off, but counts only once it is on.
    const int wrap = wordWrap ? wrapColumn : NoWrap;
    ExpectSame(list, ref, wrap, tabSize, "step " + std::to_string(step) + ": " + name);
    // Calls made by undo, redo and the settings are not modelled, so only edits are compared. For
    // a refused edit both sides must be empty.
    if (edit) {
      EXPECT_EQ(view.Calls, ref.told) << "step " << step << ": " << name;
    }
    if (charEdit) {
      SCOPED_TRACE("step " + std::to_string(step) + ": " + name);
      ExpectChangedLinesCover(list, para, linesBefore);
    }
    // Ends the run at the first disagreement; later steps would only repeat it.
    if (::testing::Test::HasFatalFailure()) return;
    // Lookups through the cache agree with the reference's lines.
    if (wordWrap && list.LineCount() > 0) {
      const std::int32_t line = rnd.In(1, list.LineCount());
      const char* text = nullptr;
      std::int32_t length = 0;
      ASSERT_NE(list.GetLine(line, text, length), nullptr);
      std::int32_t offset = 0;
      const std::int32_t p = list.LineToParaPos(line, offset);
      std::int32_t col = 0;
      // LineToParaPos gives an offset from 0 and ParaPosToLine takes a position from 1, hence the
      // + 1. Going there and back must end on the same line.
      ASSERT_EQ(list.ParaPosToLine(p, offset + 1, col), line);
      ASSERT_EQ(
          std::string(text, static_cast<std::size_t>(length)),
          ref.At(p).substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(length)));
      // Checked again because the lookups may have moved the cache since ExpectSame.
      ASSERT_EQ(list.Check(), "");
    }
  }
  if (trackHistory) {
    std::int32_t p = 0;
    std::int32_t pos = 0;
    while (list.UndoBuffer().UndoCount() > 0) list.Undo(&view, p, pos);
    ASSERT_EQ(list.Check(), "");
    ref.paras = Paragraphs(list);
    EXPECT_EQ(ref.paras, start) << "undoing everything gives back the starting text";
  }
}

TEST(TParaListRandom, AgreesWithAPlainReferenceAndUndoesToTheStart) {
  const TRandomRun r = RandomRunFromEnvironment({1, 60, 600});
  for (unsigned seed = r.FirstSeed; seed != r.EndSeed(); ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    RunSequence(seed, r.Steps, 65535, true);
    // A fatal failure in RunSequence returns only from there, so the loop has to stop itself.
    if (HasFatalFailure()) return;
  }
}

// Tiny blocks and nodes put the index's block and node splits, emptied blocks and a shrinking
// root within reach of texts of a few dozen paragraphs; Check verifies the index every step.
TEST(TParaListRandom, AgreesWithTheReferenceThroughATinyIndex) {
  const TIndexShape shapes[] = {{1, 3}, {2, 3}, {3, 4}};
  for (const TIndexShape shape : shapes) {
    // 30 seeds for each of three shapes, odd and even, so every shape runs both with and without
    // the tight limits.
    for (unsigned seed = 201; seed <= 230; ++seed) {
      SCOPED_TRACE("block " + std::to_string(shape.BlockSize) + " fanout " +
                   std::to_string(shape.Fanout) + " seed " + std::to_string(seed));
      RunSequence(seed, 600, 65535, true, shape);
      if (HasFatalFailure()) return;
    }
  }
}

TEST(TParaListRandom, SmallHistoryDropsOldGroupsAndKeepsItsInvariants) {
  const TRandomRun r = RandomRunFromEnvironment({101, 40, 1000});
  for (unsigned seed = r.FirstSeed; seed != r.EndSeed(); ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    // A history of 400 bytes loses old groups, so snapshots can't be matched step for step and
    // undoing everything need not reach the start. Both checks are therefore switched off.
    RunSequence(seed, r.Steps, 400, false);
    if (HasFatalFailure()) return;
  }
}

}  // namespace
