// The text's life cycle (Clear, AppendPara, Attach, Detach) and the ring of views that share
// one paragraph list: each edit the list reports moves the positions of every view.
#include "editor/engine/CustomEditor.h"

#include "common/TextCodec.h"

#include <algorithm>

namespace zyn {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// The rules by which a paragraph position follows one reported edit.
void RuleInserted(TParaPos& p, std::int32_t para, std::int32_t pos, std::int32_t count) {
  if (p.Para == para && p.Pos >= pos) p.Pos += count;
}

void RuleDeleted(TParaPos& p, std::int32_t para, std::int32_t pos, std::int32_t count) {
  if (p.Para != para || p.Pos < pos) return;
  p.Pos = p.Pos < pos + count ? pos : p.Pos - count;
}

void RuleSplit(TParaPos& p, std::int32_t para, std::int32_t pos, std::int32_t indent) {
  if (p.Para > para) {
    ++p.Para;
  } else if (p.Para == para && p.Pos >= pos) {
    p = {para + 1, indent + p.Pos - pos + 1};
  }
}

void RuleJoined(TParaPos& p, std::int32_t para, std::int32_t joinPos) {
  if (p.Para > para + 1) {
    --p.Para;
  } else if (p.Para == para + 1) {
    p = {para, p.Pos + joinPos - 1};
  }
}

void RuleParaDeleted(TParaPos& p, std::int32_t para, std::int32_t paraCount) {
  if (p.Para == para) {
    p.Pos = 1;
  } else if (p.Para > para) {
    --p.Para;
  }
  if (p.Para > paraCount) p.Para = paraCount;
}

}  // namespace

// ---- Notifications ----

void TZynCustomEditor::AdjustPositions(bool actingView, std::int32_t editPara,
                                       const std::function<void(TParaPos&)>& rule,
                                       const std::function<void(TParaPos&)>& anchorRule,
                                       bool paraDeleted) {
  TEditorViewState& v = view_;
  // An edit after every position of the view moves none of them, nor any line number above
  // them; skipping the lookups keeps a long replace-all from walking the text each time.
  const std::int32_t lastPara =
      actingView ? v.TopAnchor.Para : std::max({v.TopAnchor.Para, v.CaretPara, v.SelEnd.Para});
  if (editPara > lastPara) {
    if (!actingView) {
      scroll_.PendingVertRange = scroll_.PendingVertPos = scroll_.PendingHorzPos = true;
      InvalidateAll(false);
    }
    return;
  }
  // The anchor is the position of the top line's first character.
  TParaPos anchor{v.TopAnchor.Para, v.TopAnchor.Pos + 1};
  anchorRule(anchor);
  v.TopAnchor = {anchor.Para, std::max(anchor.Pos - 1, 0)};
  if (!actingView) {
    const bool selectionInDeleted =
        paraDeleted && v.SelStart.Para == editPara && v.SelEnd.Para == editPara;
    TParaPos caret = CaretParaPos();
    const bool activeAtStart = v.ActiveEnd == v.SelStart;
    rule(caret);
    rule(v.SelStart);
    rule(v.SelEnd);
    rule(v.ActiveEnd);
    if (activeAtStart) v.ActiveEnd = v.SelStart;
    if (v.SelEnd < v.SelStart) std::swap(v.SelStart, v.SelEnd);
    // A new line removes the blanks before its split point without reporting them, so a
    // position among them would be left beyond its paragraph's end. And stray bytes that
    // the edit brought together may now form one character with a position inside it.
    const auto clamp = [this](TParaPos& p, bool pastEnd) {
      if (!pastEnd) p.Pos = std::min(p.Pos, list_->ParaLength(p.Para) + 1);
      p = CharStart(p);
    };
    clamp(v.SelStart, false);
    clamp(v.SelEnd, false);
    clamp(v.ActiveEnd, false);
    clamp(caret, scrollPastEnd_);
    SyncCaretFromPara(caret);
    if (selectionInDeleted) {
      CollapseSelection(false);
    } else {
      UpdateSelectionLines();
    }
    scroll_.PendingVertRange = scroll_.PendingVertPos = scroll_.PendingHorzPos = true;
  }
  TopLineFromAnchor();
  if (!actingView) InvalidateAll(false);
}

void TZynCustomEditor::CharsInserted(std::int32_t para, std::int32_t pos, std::int32_t count) {
  ForEachView([&](TZynCustomEditor& v) { v.syntax_->ParaChanged(para); });
  const auto rule = [=](TParaPos& p) { RuleInserted(p, para, pos, count); };
  // Text inserted exactly at the top line's start leaves that line on top.
  const auto anchorRule = [=](TParaPos& p) {
    if (p.Para == para && p.Pos > pos) p.Pos += count;
  };
  ForEachView(
      [&](TZynCustomEditor& v) { v.AdjustPositions(&v == this, para, rule, anchorRule, false); });
  TellWatchers({tcCharsInserted, para, pos, count});
}

void TZynCustomEditor::CharsDeleted(std::int32_t para, std::int32_t pos, std::int32_t count) {
  ForEachView([&](TZynCustomEditor& v) { v.syntax_->ParaChanged(para); });
  const auto rule = [=](TParaPos& p) { RuleDeleted(p, para, pos, count); };
  ForEachView([&](TZynCustomEditor& v) { v.AdjustPositions(&v == this, para, rule, rule, false); });
  TellWatchers({tcCharsDeleted, para, pos, count});
}

void TZynCustomEditor::ParaSplit(std::int32_t para, std::int32_t pos, std::int32_t indentCount) {
  ForEachView([&](TZynCustomEditor& v) { v.syntax_->ParaSplit(para); });
  const auto rule = [=](TParaPos& p) { RuleSplit(p, para, pos, indentCount); };
  ForEachView([&](TZynCustomEditor& v) {
    const bool acting = &v == this;
    const bool atOwnTop = acting && v.view_.TopAnchor == TParaPos{para, pos - 1};
    // A split the view makes at the very start of its own top line keeps that line on top.
    const auto anchorRule = [=](TParaPos& p) {
      if (!atOwnTop) rule(p);
    };
    v.AdjustPositions(acting, para, rule, anchorRule, false);
  });
  TellWatchers({tcParaSplit, para, pos, indentCount});
}

void TZynCustomEditor::ParasJoined(std::int32_t para, std::int32_t joinPos) {
  ForEachView([&](TZynCustomEditor& v) { v.syntax_->ParasJoined(para); });
  const auto rule = [=](TParaPos& p) { RuleJoined(p, para, joinPos); };
  ForEachView([&](TZynCustomEditor& v) { v.AdjustPositions(&v == this, para, rule, rule, false); });
  TellWatchers({tcParasJoined, para, joinPos, 0});
}

void TZynCustomEditor::ParaDeleted(std::int32_t para) {
  ForEachView([&](TZynCustomEditor& v) { v.syntax_->ParaDeleted(para); });
  const std::int32_t paraCount = list_->ParaCount();
  const auto rule = [=](TParaPos& p) { RuleParaDeleted(p, para, paraCount); };
  ForEachView([&](TZynCustomEditor& v) { v.AdjustPositions(&v == this, para, rule, rule, true); });
  TellWatchers({tcParaDeleted, para, 0, 0});
}

void TZynCustomEditor::TellWatchers(const TTextChange& change) {
  ForEachView([&](TZynCustomEditor& v) {
    if (v.watcher_) v.watcher_->TextChanged(change);
  });
}

// Word wrap belongs to the text, so a wrapped text ends scrolling past the end in every view
// of it, not only in the one that turned wrapping on: past a wrapped line's end lies the
// next line's text.
void TZynCustomEditor::ApplyWordWrapRules() {
  if (!list_->WordWrap()) return;
  wrapAtLeft_ = true;
  scrollPastEnd_ = false;
}

void TZynCustomEditor::TextRewrapped() {
  TEditorViewState& v = view_;
  ApplyWordWrapRules();
  const TParaPos caret = CaretParaPos();
  const TLinePos lp = ParaToLine(caret);
  v.CaretLine = lp.Line;
  v.CaretCol = lp.Col;
  if (list_->WordWrap()) v.CaretCol = std::min(v.CaretCol, LineLen(v.CaretLine) + 1);
  v.CaretPara = list_->LineToParaPos(v.CaretLine, v.LineOffset);
  TopLineFromAnchor();
  UpdateSelectionLines();
  SetHorzRange();
  v.HorzOffset = std::min(v.HorzOffset, scroll_.HorzMax);
  RefreshLayout(true);
}

// ---- Life cycle ----

void TZynCustomEditor::ReplaceList(std::unique_ptr<TParaList> list) {
  list_ = list.release();
  prevView_ = nextView_ = this;
  syntax_->Reset(list_->ParaCount());
  const std::int32_t oldTop = view_.TopLine;
  view_ = TEditorViewState{};
  if (oldTop != 1) DoOnTopLineChanged(1);
}

void TZynCustomEditor::Clear(bool repaint) {
  const TParaList& old = *list_;
  auto fresh = std::make_unique<TParaList>(this, old.UndoBuffer().BufSize(), old.WordWrap());
  fresh->SetByteLimit(old.ByteLimit());
  fresh->SetParaLimit(old.ParaLimit());
  fresh->SetParaLengthLimit(old.ParaLengthLimit());
  fresh->SetWrapColumn(old.WrapColumn());
  fresh->SetTabSize(old.TabSize());
  LeaveRing();
  ReplaceList(std::move(fresh));
  if (repaint && platform_->WindowExists()) RefreshLayout(true);
}

std::uint16_t TZynCustomEditor::AppendPara(std::string_view text) {
  std::uint16_t code = list_->CheckLimits(0, 1, static_cast<std::int64_t>(text.size()) + 2);
  if (code != 0) return code;
  const std::int32_t linesBefore = list_->LineCount();
  const auto limit = static_cast<std::size_t>(list_->ParaLengthLimit());
  std::size_t from = 0;
  bool first = true;
  while (code == 0) {
    std::size_t to = text.size();
    if (to - from > limit) {
      to = from + limit;
      std::size_t blank = to;
      while (blank > from && !IsBlank(text[blank - 1])) --blank;
      if (blank > from) {
        to = blank;
      } else {
        // A cut without a blank still keeps every character whole.
        while (to > from + 1 && !zyn::IsCharBoundary(text, to)) --to;
      }
    }
    if (!first) code = list_->CheckLimits(0, 1, static_cast<std::int64_t>(to - from) + 2);
    if (code == 0) {
      code = list_->AppendParagraph(text.data() + from, static_cast<std::int32_t>(to - from),
                                    trimWhiteSpace_);
    }
    first = false;
    from = to;
    if (from >= text.size()) break;
  }
  if (linesBefore <= scroll_.VisibleRows && list_->LineCount() > scroll_.VisibleRows) {
    SetVertRange();
    InvalidateAll(true);
  }
  return code;
}

void TZynCustomEditor::Attach(TZynCustomEditor* other) {
  if (!other || other == this || other->list_ == list_) return;
  LeaveRing();
  list_ = other->list_;
  auto* first = dynamic_cast<TZynCustomEditor*>(list_->Owner());
  if (!first) first = other;
  // Join at the end of the ring, just before the list's first view.
  nextView_ = first;
  prevView_ = first->prevView_;
  first->prevView_->nextView_ = this;
  first->prevView_ = this;
  syntax_->Reset(list_->ParaCount());
  const std::int32_t oldTop = view_.TopLine;
  view_ = TEditorViewState{};
  if (oldTop != 1) DoOnTopLineChanged(1);
  ApplyWordWrapRules();
  RefreshLayout(false);
}

void TZynCustomEditor::Detach() {
  // A view is never without a text, so letting go of the shared one is clearing its own.
  Clear(true);
}

void TZynCustomEditor::LeaveRing() {
  if (!list_) return;
  if (nextView_ == this) {
    delete list_;
  } else {
    prevView_->nextView_ = nextView_;
    nextView_->prevView_ = prevView_;
    if (list_->Owner() == this) list_->SetOwner(nextView_);
    prevView_ = nextView_ = this;
  }
  list_ = nullptr;
}

void TZynCustomEditor::RefreshLayout(bool update) {
  if (!platform_->WindowExists()) return;
  SetVertRange();
  SetVertPos();
  SetHorzRange();
  SetHorzPos();
  RecalcMetrics();
  ApplyWrapToWindow();
  InvalidateAll(update);
}

}  // namespace zyn
