// Search and Replace: one routine over the paragraphs, forwards or backwards, within a scope,
// with the whole-word test and replace-all.
#include "editor/engine/CustomEditor.h"

#include "common/TextCodec.h"
#include "editor/engine/EditorUndoGroup.h"
#include "editor/engine/ParaRunSearch.h"
#include "editor/engine/RegexSearcher.h"
#include "editor/engine/SearchEngine.h"
#include "editor/engine/TextEncoding.h"
#include "editor/engine/WaitCursor.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace zyn {

namespace {

// A match must begin at or after Start and end before End.
struct TScope {
  TParaPos Start;
  TParaPos End;

  [[nodiscard]] bool Holds(std::int32_t para, std::int32_t pos, std::int32_t length) const {
    const std::int32_t last = pos + length - 1;
    if (para > Start.Para && para < End.Para) return true;
    if (Start.Para == End.Para) return pos >= Start.Pos && last < End.Pos;
    if (para == Start.Para) return pos >= Start.Pos;
    return last < End.Pos;
  }
  // Positions in para at or after from move by delta (a replacement changed the length).
  void Shift(std::int32_t para, std::int32_t from, std::int32_t delta) {
    for (TParaPos* p : {&Start, &End}) {
      if (p->Para == para && p->Pos >= from) p->Pos += delta;
    }
  }
};

// A find or replace text as the search takes it: up to its first zero character (the store
// takes no zero into a paragraph, and replace-all must step over what the store really put
// in), and at most MaxPattern bytes, cut where a character ends so that it can still match.
std::string_view SearchText(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  if (text.size() <= TBmhSearcher::MaxPattern) return text;
  std::size_t n = TBmhSearcher::MaxPattern;
  while (n > 0 && !zyn::IsCharBoundary(text, n)) --n;
  return text.substr(0, n);
}

// A pattern as the search takes it: up to its first zero character, and whole, since a cut
// pattern would mean another one.
std::string_view PatternText(std::string_view text) {
  return text.substr(0, text.find('\0'));
}

}  // namespace

// Find and replace texts come as characters (UTF-8); the search compares them with the text in
// the bytes of its encoding, so that a character is found whichever encoding holds it.
bool TZynCustomEditor::Search(std::string_view text, TSearchFlags flags) {
  if (flags & (sfReplace | sfReplaceAll)) return true;
  const std::string bytes = SearchBytes(text, list_->Encoding());
  if (SearchText(bytes).empty()) return false;
  if ((flags & sfRegex) && PatternError(text, {}, flags)) return false;
  return SearchRoutine(bytes, {}, flags, false) == 0;
}

int TZynCustomEditor::Replace(std::string_view find, std::string_view replaceWith,
                              TSearchFlags flags) {
  // A read-only control is never changed: there Replace only finds.
  const bool replacing = (flags & (sfReplace | sfReplaceAll)) != 0 && !GetReadOnly();
  const std::string findBytes = SearchBytes(find, list_->Encoding());
  if ((flags & sfRegex) && PatternError(find, replacing ? replaceWith : "", flags)) {
    DoOnError(oeBadPattern);
    return oeBadPattern;
  }
  // A replacement the text's encoding cannot hold replaces nothing, rather than putting in
  // bytes of another encoding.
  const std::optional<std::string> replaceBytes = EncodeText(replaceWith, list_->Encoding());
  if (replacing && !replaceBytes) {
    DoOnError(oeNotInEncoding);
    return oeNotInEncoding;
  }
  return SearchRoutine(findBytes, replaceBytes.value_or(std::string()), flags, replacing);
}

std::optional<TPatternError> TZynCustomEditor::PatternError(std::string_view find,
                                                            std::string_view replaceWith,
                                                            TSearchFlags flags) const {
  if (!(flags & sfRegex)) return std::nullopt;
  const TTextEncoding encoding = list_->Encoding();
  const TRegexSearcher regex(PatternText(SearchBytes(find, encoding)), (flags & sfMatchCase) != 0,
                             encoding != teWindows1252);
  if (regex.Error()) return regex.Error();
  // A replacement the encoding cannot hold is refused by Replace on its own.
  const std::optional<std::string> replaceBytes = EncodeText(replaceWith, encoding);
  return replaceBytes ? regex.ReplacementError(SearchText(*replaceBytes)) : std::nullopt;
}

int TZynCustomEditor::SearchRoutine(std::string_view find, std::string_view replaceWith,
                                    TSearchFlags flags, bool replacing, int countUpTo) {
  const bool countOnly = countUpTo > 0;
  if (replacing && (flags & sfReplaceAll) && !countOnly &&
      !ConfirmReplaceAll(find, replaceWith, flags))
    return 0;
  find = (flags & sfRegex) ? PatternText(find) : SearchText(find);
  replaceWith = SearchText(replaceWith);
  // An empty replacement is a replacement too: it deletes what it finds.
  if (find.empty()) return 0;
  const TBmhSearcher searcher(find, (flags & sfMatchCase) != 0);
  const auto length = static_cast<std::int32_t>(find.size());
  const auto replLength = static_cast<std::int32_t>(replaceWith.size());
  const bool backward = (flags & sfBackward) != 0;
  const bool selectedOnly = (flags & sfSelectedOnly) != 0;
  const bool replaceAll = replacing && (flags & sfReplaceAll) != 0;
  int count = 0;
  std::uint16_t code = 0;

  std::optional<TRegexSearcher> regex;
  if (flags & sfRegex) {
    regex.emplace(find, (flags & sfMatchCase) != 0, list_->Encoding() != teWindows1252);
    if (regex->Error()) return oeBadPattern;
  }
  const bool literalReplacement = !regex || TRegexSearcher::IsLiteral(replaceWith);

  if (replacing && !countOnly && HasSelection() && view_.SelStart.Para == view_.SelEnd.Para) {
    // A selection that is a match (the last one found) is replaced first.
    const std::string_view para = GetPara(view_.SelStart.Para);
    const auto at = static_cast<std::size_t>(view_.SelStart.Pos - 1);
    const auto end = static_cast<std::size_t>(view_.SelEnd.Pos - 1);
    std::optional<std::string> replacement;
    if (regex) {
      if (regex->MatchesExactly(para, at, end)) {
        const std::optional<std::string_view> expanded =
            literalReplacement ? replaceWith : regex->Expand(para, replaceWith);
        if (!expanded) return oeBadPattern;
        replacement.emplace(*expanded);
      }
    } else if (end - at == find.size() && searcher.Equals(para.substr(at, find.size()))) {
      replacement.emplace(replaceWith);
    }
    if (replacement) {
      code = InsertTextAtCaret(*replacement);
      if (code != 0) {
        DoOnError(code);
        return code;
      }
      count = 1;
    }
  }

  const std::int32_t paraCount = list_->ParaCount();
  TParaPos start;
  if (selectedOnly) {
    start = backward ? view_.SelEnd : view_.SelStart;
  } else if (!(flags & sfGlobal)) {
    start = ClampedCaretParaPos();
  } else {
    start = backward ? TParaPos{paraCount, list_->ParaLength(paraCount) + 1} : TParaPos{1, 1};
  }
  TScope scope;
  if (selectedOnly) {
    scope = {view_.SelStart, view_.SelEnd};
  } else if (flags & sfGlobal) {
    scope = {{1, 1}, {paraCount + 1, 1}};
  } else if (!backward) {
    scope = {start, {paraCount + 1, 1}};
  } else {
    scope = {{1, 1}, start};
  }
  const bool caretAtEnd = view_.ActiveEnd == view_.SelEnd;

  TWaitCursor wait(*platform_);
  // A replace-all is undone as a whole.
  std::optional<TEditorUndoGroup> group;
  if (replaceAll && !countOnly) group.emplace(*list_);
  bool found = false;
  const auto acceptable = [&](std::string_view text, std::int32_t para, std::int32_t p) {
    const auto at = static_cast<std::size_t>(p - 1);
    const std::size_t after = at + find.size();
    // Matches begin and end on character boundaries, so a byte inside a sequence never matches.
    if (!zyn::IsCharBoundary(text, at) || !zyn::IsCharBoundary(text, after)) return false;
    // Folded bytes can agree where the characters differ in kind (UTF-8 or Windows-1252).
    if (!searcher.Equals(text.substr(at, find.size()))) return false;
    if (flags & sfWholeWord) {
      if (at > 0 && !IsDelimiter(static_cast<unsigned char>(text[at - 1]))) return false;
      if (after < text.size() && !IsDelimiter(static_cast<unsigned char>(text[after])))
        return false;
    }
    return scope.Holds(para, p, length);
  };
  // Counting steps over each match as replacing would step over its replacement.
  const std::int32_t stepOver = countOnly ? length : replLength;
  const auto replaceAt = [&](std::int32_t para, std::int32_t p) {
    if (countOnly) {
      // Enough to know the answer: the walk ends here.
      found = ++count >= countUpTo;
      return !found;
    }
    code = replLength > length ? list_->CheckLimits(para, 0, replLength - length) : 0;
    if (code == 0)
      code = list_->ReplaceChars(this, para, p, length, replaceWith.data(), replLength);
    if (code != 0) return false;
    ++count;
    scope.Shift(para, p + length, replLength - length);
    return true;
  };

  if (regex) {
    // One paragraph's matches, found in its text as it stood, are replaced from the last to
    // the first, so that a replacement never changes what a later match sees (a ^ or a
    // lookbehind) and the earlier offsets stay as they were found.
    struct TPending {
      std::int32_t Pos;
      std::int32_t Length;
      std::size_t Offset;  // of its replacement in expansions
      std::size_t Size;
    };
    std::vector<TPending> pending;
    std::string expansions;
    const auto matchAcceptable = [&](std::string_view text, std::int32_t para,
                                     const TRegexMatch& m) {
      // A byte pattern in a Windows-1252 text may stop inside a UTF-8 sequence the text holds,
      // which the editor takes as one character.
      if (!zyn::IsCharBoundary(text, m.Start) || !zyn::IsCharBoundary(text, m.End)) return false;
      if (flags & sfWholeWord) {
        if (m.Start > 0 && !IsDelimiter(static_cast<unsigned char>(text[m.Start - 1])))
          return false;
        if (m.End < text.size() && !IsDelimiter(static_cast<unsigned char>(text[m.End])))
          return false;
      }
      return scope.Holds(para, static_cast<std::int32_t>(m.Start) + 1,
                         static_cast<std::int32_t>(m.Length()));
    };
    // The match found is counted, selected or kept for replacing; false ends the walk.
    const auto take = [&](std::string_view text, std::int32_t para, const TRegexMatch& m,
                          TCaretEnd caretEnd) {
      const auto p = static_cast<std::int32_t>(m.Start) + 1;
      const auto len = static_cast<std::int32_t>(m.Length());
      if (countOnly) {
        found = ++count >= countUpTo;
        return !found;
      }
      if (!replaceAll) {
        SetSelectionPara(para, p, para, p + len, caretEnd);
        found = true;
        return false;
      }
      const std::optional<std::string_view> expanded =
          literalReplacement ? replaceWith : regex->Expand(text, replaceWith);
      if (!expanded) {
        code = oeBadPattern;
        return false;
      }
      pending.push_back({p, len, expansions.size(), expanded->size()});
      expansions.append(*expanded);
      return true;
    };
    const auto replacePending = [&](std::int32_t para) {
      for (auto it = pending.rbegin(); it != pending.rend() && code == 0; ++it) {
        const auto replLen = static_cast<std::int32_t>(it->Size);
        code = replLen > it->Length ? list_->CheckLimits(para, 0, replLen - it->Length) : 0;
        if (code == 0)
          code = list_->ReplaceChars(this, para, it->Pos, it->Length,
                                     expansions.data() + it->Offset, replLen);
        if (code != 0) break;
        ++count;
        scope.Shift(para, it->Pos + it->Length, replLen - it->Length);
      }
      pending.clear();
      expansions.clear();
    };
    // The acceptable matches of a paragraph's text from an offset on, in the order a forward
    // search meets them, until visit answers false. A walk backwards takes the same matches,
    // so that it finds in reverse what a walk forwards finds.
    const auto walk = [&](std::string_view text, std::int32_t para, std::size_t from, bool notEmpty,
                          const auto& visit) {
      while (from <= text.size()) {
        const std::optional<TRegexMatch> m = regex->Find(text, from, notEmpty);
        if (!m) return;
        if (!matchAcceptable(text, para, *m)) {
          // Another match may start within this one: the next try is a character on.
          from = m->Start + 1;
          while (from < text.size() && !zyn::IsCharBoundary(text, from)) ++from;
          notEmpty = false;
          continue;
        }
        if (!visit(*m)) return;
        from = m->End;
        notEmpty = m->Length() == 0;
      }
    };
    // The first try of a find refuses an empty match at the caret, where the last one was.
    bool notEmptyAtCaret = !replaceAll;
    if (!backward) {
      std::int32_t para = start.Para;
      auto from = static_cast<std::size_t>(start.Pos - 1);
      const std::int32_t lastPara = std::min(scope.End.Para, paraCount);
      while (!found && code == 0 && para <= lastPara) {
        const std::string_view text = GetPara(para);
        walk(text, para, from, notEmptyAtCaret,
             [&](const TRegexMatch& m) { return take(text, para, m, ceAtEnd); });
        if (!pending.empty()) replacePending(para);
        notEmptyAtCaret = false;
        ++para;
        from = 0;
      }
    } else {
      std::int32_t para = start.Para;
      auto limit = static_cast<std::size_t>(
          std::min(start.Pos - 1, list_->ParaLength(std::min(para, paraCount))));
      while (!found && code == 0 && para >= scope.Start.Para && para >= 1) {
        const std::string_view text = GetPara(para);
        // Matches wholly before the caret (and no empty one at it, for a find); each one
        // the walk takes ends after the one before.
        const auto before = [&](const TRegexMatch& m) {
          return m.End <= limit && !(notEmptyAtCaret && m.Length() == 0 && m.Start == limit);
        };
        if (replaceAll || countOnly) {
          // Replacements are made from the last match, as forwards.
          walk(text, para, 0, false,
               [&](const TRegexMatch& m) { return before(m) && take(text, para, m, ceAtStart); });
          if (!pending.empty()) replacePending(para);
        } else {
          std::optional<TRegexMatch> last;
          walk(text, para, 0, false, [&](const TRegexMatch& m) {
            if (before(m)) last = m;
            return m.End <= limit;
          });
          if (last) (void)take(text, para, *last, ceAtStart);
        }
        notEmptyAtCaret = false;
        --para;
        if (para >= 1) limit = static_cast<std::size_t>(list_->ParaLength(para));
      }
    }
  } else if (!backward) {
    std::int32_t para = start.Para;
    std::int32_t pos = start.Pos;
    const TParaRunSearch runs(searcher);
    // A pattern folded beyond ASCII is looked for only in the paragraphs that hold its ASCII.
    const std::optional<TBmhSearcher> stretch =
        runs.Usable() ? std::nullopt : AsciiStretchSearcher(searcher);
    std::optional<TParaRunSearch> stretchRuns;
    if (stretch) stretchRuns.emplace(*stretch);
    const TParaRunSearch* skip = runs.Usable() ? &runs : (stretchRuns ? &*stretchRuns : nullptr);
    while (!found && code == 0 && para <= scope.End.Para && para <= paraCount) {
      // Paragraphs without an occurrence are passed over a run at a time.
      if (skip) {
        skip->SkipToOccurrence(*list_, para, pos, std::min(scope.End.Para, paraCount));
        if (para > std::min(scope.End.Para, paraCount)) break;
      }
      std::string_view text = GetPara(para);
      while (pos - 1 + length <= static_cast<std::int32_t>(text.size())) {
        const std::size_t off =
            searcher.Find(text.data() + pos - 1, text.size() - static_cast<std::size_t>(pos - 1));
        if (off == TBmhSearcher::NotFound) break;
        const std::int32_t p = pos + static_cast<std::int32_t>(off);
        if (!acceptable(text, para, p)) {
          pos = p + 1;
        } else if (replaceAll) {
          if (!replaceAt(para, p)) break;
          text = GetPara(para);
          pos = p + stepOver;
        } else {
          SetSelectionPara(para, p, para, p + length, ceAtEnd);
          found = true;
          break;
        }
      }
      ++para;
      pos = 1;
    }
  } else {
    std::int32_t para = start.Para;
    std::int32_t pos = std::min(start.Pos - 1, list_->ParaLength(std::min(para, paraCount)));
    while (!found && code == 0 && para >= scope.Start.Para && para >= 1) {
      std::string_view text = GetPara(para);
      while (static_cast<std::int32_t>(text.size()) >= length && pos >= length) {
        const std::size_t off = searcher.FindLast(text.data(), static_cast<std::size_t>(pos));
        if (off == TBmhSearcher::NotFound) break;
        const std::int32_t p = static_cast<std::int32_t>(off) + 1;
        if (!acceptable(text, para, p)) {
          pos = p - 1;
        } else if (replaceAll) {
          if (!replaceAt(para, p)) break;
          text = GetPara(para);
          pos = p - 1;
        } else {
          SetSelectionPara(para, p, para, p + length, ceAtStart);
          found = true;
          break;
        }
      }
      --para;
      if (para >= 1) pos = list_->ParaLength(para);
    }
  }

  if (countOnly) return count;
  if (replaceAll && count > 0) {
    if (selectedOnly) {
      SetSelectionPara(scope.Start.Para, scope.Start.Pos, scope.End.Para, scope.End.Pos,
                       caretAtEnd ? ceAtEnd : ceAtStart);
    } else {
      // The replacements may have moved the caret's position to another wrapped line,
      // or inside a character.
      SyncCaretFromPara(CharStart(ClampedCaretParaPos()));
      CollapseSelection(false);
    }
    InvalidateAll(true);
  }
  if (code != 0) {
    DoOnError(code);
    return code;
  }
  if (count > 0) return count;
  return found ? 0 : -1;
}

bool TZynCustomEditor::ConfirmReplaceAll(std::string_view find, std::string_view replaceWith,
                                         TSearchFlags flags) {
  const TUndoBuffer& history = list_->UndoBuffer();
  if (history.BufSize() == 0 || list_->UndoSuspended()) return true;
  // Each replacement keeps the old and the new text, each ended by a zero, in one record; a
  // selection replaced first records its deletion and its insertion apart.
  const auto texts =
      static_cast<std::int64_t>(SearchText(find).size() + SearchText(replaceWith).size());
  const std::int64_t each = TUndoNode::HeaderSize + 2 + texts;
  // Counting stops as soon as the records would pass the history's size.
  const std::int64_t matches =
      SearchRoutine(find, replaceWith, flags, true, static_cast<int>(history.BufSize() / each) + 1);
  const std::int64_t bytes =
      matches * each + (HasSelection() ? 2 * TUndoNode::HeaderSize + texts : 0);
  return bytes <= history.BufSize() || DoOnConfirmNoUndo();
}

}  // namespace zyn
