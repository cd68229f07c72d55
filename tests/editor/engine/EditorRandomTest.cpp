// Seeded random command sequences through ProcessCommand on two views of one text. The text
// edits are checked against a plain model (a vector of byte strings); every step checks the
// invariants of both views and their text; undoing everything gives back the starting text.
#include "EditorTestSupport.h"
#include "RandomRunSettings.h"

#include "common/TextCodec.h"
#include "editor/engine/ZynExceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace zyn;
using namespace zyn::test;

namespace {

using TModel = std::vector<std::string>;

TModel ModelOf(const TZynCustomEditor& e) {
  TModel m;
  for (std::int32_t p = 1; p <= e.ParaCount(); ++p) m.emplace_back(e.GetPara(p));
  return m;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// The model's edits, written from the rules of the commands.
void DeleteRange(TModel& m, TParaPos a, TParaPos b) {
  std::string& first = m[static_cast<std::size_t>(a.Para - 1)];
  const std::string tail =
      m[static_cast<std::size_t>(b.Para - 1)].substr(static_cast<std::size_t>(b.Pos - 1));
  first.resize(static_cast<std::size_t>(a.Pos - 1));
  first += tail;
  m.erase(m.begin() + a.Para, m.begin() + b.Para);
}

void Split(TModel& m, TParaPos at) {
  std::string& para = m[static_cast<std::size_t>(at.Para - 1)];
  auto pos = std::min<std::size_t>(static_cast<std::size_t>(at.Pos - 1), para.size());
  std::string rest = para.substr(pos);
  if (pos > 0 && pos < para.size()) {
    while (pos > 0 && IsBlank(para[pos - 1])) --pos;
  }
  para.resize(pos);
  m.insert(m.begin() + at.Para, rest);
}

struct TRun {
  std::mt19937 rng;
  TEditorFixture a;
  TFakeEditorPlatform windowB;
  std::unique_ptr<TZynCustomEditor> b;
  std::vector<std::uint16_t> errors;

  TRun(unsigned seed, std::string_view text) : rng(seed), a(text) {
    a.window.clientHeight = 50;  // five rows, so that scrolling happens all the time
    windowB.clientHeight = 70;
    windowB.onPaint = [this] {
      if (b) b->PaintFinished();
    };
    b = std::make_unique<TZynCustomEditor>(&windowB);
    b->Attach(a.editor.get());
    a.editor->RecalcMetrics();
    a.editor->SetUndoBufferSize(65535);
    for (TZynCustomEditor* e : {a.editor.get(), b.get()}) {
      e->OnError = [this](TZynCustomEditor&, std::uint16_t& code) { errors.push_back(code); };
      // The history holds every edit of these small texts: none may be asked about.
      e->OnConfirmNoUndo = [](TZynCustomEditor&) {
        ADD_FAILURE() << "asked whether to make an edit the history holds";
        return true;
      };
    }
  }
  int Pick(int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); }
};

const std::uint16_t Moves[] = {
    ccLeft,         ccRight,       ccUp,           ccDown,         ccHome,       ccEnd,
    ccWordLeft,     ccWordRight,   ccNextPage,     ccPrevPage,     ccTopOfPage,  ccBotOfPage,
    ccFirstPage,    ccLastPage,    ccExtendLeft,   ccExtendRight,  ccExtendUp,   ccExtendDown,
    ccExtendHome,   ccExtendEnd,   ccExtWordLeft,  ccExtWordRight, ccExtendPgDn, ccExtendPgUp,
    ccExtFirstPage, ccExtLastPage, ccExtTopOfPage, ccExtBotOfPage, ccScrollDown, ccScrollUp,
    ccSetMarker0,   ccGotoMarker0, ccIns};
// Edits whose result the model does not predict; after them it takes the text as it is.
const std::uint16_t OtherEdits[] = {ccDelBol, ccDelEol, ccDelLine, ccDelWord,
                                    ccTab,    ccCut,    ccUndo,    ccRedo};
const char32_t Typed[] = {U'a', U'b', U' ', U'\t', U'-', U'\u00E9', U'\u20AC', U'x'};
const char* const Pastes[] = {"pq", "one\r\ntwo", "\n", "r\ns\nt", "\xC3\xA9z\r\n"};

// tinyIndex gives the text's paragraph index blocks of one paragraph and nodes of three
// entries, so that a text of a few paragraphs already has a tree of several levels.
void RunSequence(unsigned seed, bool wordWrap, int wrapColumn, int paraLengthLimit, int steps,
                 bool tinyIndex = false) {
  SCOPED_TRACE("seed " + std::to_string(seed));
  TRun run(seed, "alpha beta gamma\n\tdelta, epsilon\n\nzeta \xC3\xA9ta theta iota kappa lambda");
  TZynCustomEditor& first = *run.a.editor;
  if (tinyIndex) first.Text().SetIndexShape(1, 3);
  first.SetWordWrap(wordWrap);
  first.SetWrapColumn(wrapColumn);
  first.SetParaLengthLimit(paraLengthLimit);
  const std::string start = TextOf(first);
  TModel model = ModelOf(first);
  for (int step = 0; step < steps; ++step) {
    TZynCustomEditor& e = run.Pick(3) == 0 ? *run.b : first;
    TZynCustomEditor& passive = &e == &first ? *run.b : first;
    // The store's markers follow edits by their own code with the same rules as the views'
    // positions (but are cleared where text goes): they are the oracle for the other view.
    TParaList& list = first.Text();
    const TParaPos passiveCaret = passive.CaretParaPos();
    list.SetMarker(7, passive.View().SelStart.Para, passive.View().SelStart.Pos);
    list.SetMarker(8, passive.View().SelEnd.Para, passive.View().SelEnd.Pos);
    list.SetMarker(9, passiveCaret.Para, passiveCaret.Pos);
    const TParaPos caret = e.CaretParaPos();
    const bool hadSelection = e.HasSelection();
    const TParaPos selStart = e.View().SelStart;
    const TParaPos selEnd = e.View().SelEnd;
    const std::size_t errorsBefore = run.errors.size();
    const int kind = run.Pick(20);
    std::uint16_t cmd = ccNone;
    bool predicted = true;
    TModel expected = model;
    // A selection is deleted first by every predicted edit.
    TParaPos at = caret;
    if (hadSelection) {
      DeleteRange(expected, selStart, selEnd);
      at = selStart;
    }
    std::string& para = expected[static_cast<std::size_t>(at.Para - 1)];
    const auto pos = static_cast<std::size_t>(at.Pos - 1);
    std::string trace;
    // Overwrite mode and auto-indent are left to the invariants and the oracle of markers.
    if (!e.InsertMode() || e.AutoIndent()) predicted = false;
    try {
      if (kind < 6) {
        const char32_t ch = Typed[run.Pick(static_cast<int>(std::size(Typed)))];
        std::string bytes;
        zyn::AppendUtf8(bytes, ch);
        para.insert(pos, bytes);
        cmd = ccTypedChar;
        trace = "type U+" + std::to_string(static_cast<unsigned>(ch));
        e.ProcessCommand(cmd, ch);
      } else if (kind < 8) {
        cmd = run.Pick(2) ? ccDel : ccBack;
        trace = cmd == ccDel ? "del" : "back";
        if (!hadSelection) {
          if (cmd == ccDel && pos < para.size()) {
            para.erase(pos, zyn::CharLength(para, pos));
          } else if (cmd == ccDel && at.Para < static_cast<std::int32_t>(expected.size())) {
            DeleteRange(expected, at, {at.Para + 1, 1});
          } else if (cmd == ccBack && pos > 0) {
            const std::size_t prev = zyn::PrevCharBoundary(para, pos);
            para.erase(prev, pos - prev);
          } else if (cmd == ccBack && at.Para > 1) {
            const auto prevLen =
                static_cast<std::int32_t>(expected[static_cast<std::size_t>(at.Para - 2)].size());
            DeleteRange(expected, {at.Para - 1, prevLen + 1}, at);
          }
        }
        e.ProcessCommand(cmd, 0);
      } else if (kind < 9) {
        cmd = ccNewLine;
        trace = "new line";
        Split(expected, at);
        e.ProcessCommand(cmd, 0);
      } else if (kind < 10) {
        const char* text = Pastes[run.Pick(static_cast<int>(std::size(Pastes)))];
        run.a.window.clipboard = run.windowB.clipboard = std::string(text);
        cmd = ccPaste;
        trace = std::string("paste ") + text;
        TParaPos p = at;
        std::string_view rest = text;
        while (!rest.empty()) {
          const std::size_t lf = rest.find('\n');
          std::string_view piece =
              rest.substr(0, lf == std::string_view::npos ? rest.size() : lf + 1);
          rest.remove_prefix(piece.size());
          const bool breaks = !piece.empty() && (piece.back() == '\n' || piece.back() == '\r');
          while (!piece.empty() && (piece.back() == '\n' || piece.back() == '\r'))
            piece.remove_suffix(1);
          expected[static_cast<std::size_t>(p.Para - 1)].insert(static_cast<std::size_t>(p.Pos - 1),
                                                                piece);
          p.Pos += static_cast<std::int32_t>(piece.size());
          if (breaks) {
            Split(expected, p);
            p = {p.Para + 1, 1};
          }
        }
        e.ProcessCommand(cmd, 0);
      } else if (kind < 11) {
        cmd = run.Pick(3);
        trace = "settings " + std::to_string(cmd);
        predicted = false;
        e.SetAutoIndent(cmd == 0);
        e.SetTabType(static_cast<TTabType>(cmd));
        cmd = ccNone;
      } else if (kind < 12) {
        cmd = OtherEdits[run.Pick(static_cast<int>(std::size(OtherEdits)))];
        trace = "other edit " + std::to_string(cmd);
        predicted = false;
        e.ProcessCommand(cmd, '0');
      } else {
        cmd = Moves[run.Pick(static_cast<int>(std::size(Moves)))];
        trace = "move " + std::to_string(cmd);
        expected = model;
        e.ProcessCommand(cmd, '0');
      }
    } catch (const EZynException& ex) {
      FAIL() << "step " << step << " (" << trace << ") raised " << ex.what();
    }
    SCOPED_TRACE("step " + std::to_string(step) + ": " + trace);
    for (std::size_t i = errorsBefore; i < run.errors.size(); ++i) {
      ASSERT_TRUE(run.errors[i] >= 265 && run.errors[i] <= 268) << "code " << run.errors[i];
    }
    if (run.errors.size() != errorsBefore) predicted = false;
    ASSERT_EQ(first.Check(), "");
    ASSERT_EQ(run.b->Check(), "");
    // A view's positions stand on character boundaries: where an edit (an undone overwrite of
    // characters of other lengths) leaves a marker inside a character, the view stands at
    // that character's start.
    const auto followed = [&](int marker) -> std::optional<TParaPos> {
      const TParaPos m = list.Marker(marker);
      if (m.Para == 0) return std::nullopt;
      const std::string_view text = first.GetPara(m.Para);
      auto at = static_cast<std::size_t>(std::min(m.Pos, list.ParaLength(m.Para) + 1) - 1);
      while (at > 0 && at < text.size() && !zyn::IsCharBoundary(text, at)) --at;
      return TParaPos{m.Para, static_cast<std::int32_t>(at) + 1};
    };
    // The ends may trade places (a position in a deleted last paragraph goes to the start
    // of the one before), so they are compared as a pair in order.
    const auto m7 = followed(7);
    const auto m8 = followed(8);
    if (m7 && m8) {
      const auto [low, high] =
          std::minmax(*m7, *m8, [](const TParaPos& x, const TParaPos& y) { return x < y; });
      ASSERT_EQ(passive.View().SelStart, low) << "other view's selection start";
      ASSERT_EQ(passive.View().SelEnd, high) << "other view's selection end";
    }
    if (auto m = followed(9)) {
      ASSERT_EQ(passive.CaretParaPos(), *m) << "other view's caret";
    }
    const TModel actual = ModelOf(first);
    if (predicted) {
      ASSERT_EQ(actual, expected);
    }
    model = actual;
  }
  // Everything done can be undone, from either view, back to the start.
  int guard = 0;
  while (first.CanUndo() && ++guard < 100000) (guard % 2 ? first : *run.b).Undo();
  EXPECT_EQ(TextOf(first), start);
  EXPECT_EQ(first.Check(), "");
  EXPECT_EQ(run.b->Check(), "");
}

}  // namespace

// Each test runs its own seeds; the environment can move and lengthen the run (see
// RandomRunSettings.h), and a run stops at the first failing seed.
TEST(TZynCustomEditorRandom, CommandSequencesOnTwoViewsWithoutWrap) {
  const TRandomRun r = RandomRunFromEnvironment({1, 24, 500});
  for (unsigned seed = r.FirstSeed; seed != r.EndSeed() && !HasFatalFailure(); ++seed)
    RunSequence(seed, false, 80, 32767, r.Steps);
}

TEST(TZynCustomEditorRandom, CommandSequencesOnTwoViewsWrappedNarrow) {
  const TRandomRun r = RandomRunFromEnvironment({100, 24, 500});
  for (unsigned seed = r.FirstSeed; seed != r.EndSeed() && !HasFatalFailure(); ++seed)
    RunSequence(seed, true, 10, 32767, r.Steps);
}

TEST(TZynCustomEditorRandom, CommandSequencesThroughATinyParagraphIndex) {
  for (unsigned seed = 300; seed <= 315; ++seed)
    RunSequence(seed, seed % 2 == 0, 10, 32767, 500, true);
}

TEST(TZynCustomEditorRandom, CommandSequencesAgainstASmallParagraphLimit) {
  const TRandomRun r = RandomRunFromEnvironment({200, 16, 500});
  for (unsigned seed = r.FirstSeed; seed != r.EndSeed() && !HasFatalFailure(); ++seed)
    RunSequence(seed, seed % 2 == 0, 12, 24, r.Steps);
}
