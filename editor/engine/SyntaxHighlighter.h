// Colours a text by its language: per paragraph the language state at its start, kept in a
// table of its own in step with the paragraph list's edits, and the coloured spans of the
// paragraphs a paint asks for.
#pragma once

#include "common/SyntaxLanguage.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace zyn {

class TParaList;

// The highlighter of the paragraph list of one view, handed to it with each request. Its states are known for the paragraphs before
// KnownParas(); an edit forgets the states after the edited paragraph, and the next request
// re-colours from there only until a paragraph start shows the state it had before. With no
// language every paragraph is one normal span.
class TZynSyntaxHighlighter {
public:
  TZynSyntaxHighlighter();
  ~TZynSyntaxHighlighter();
  TZynSyntaxHighlighter(const TZynSyntaxHighlighter&) = delete;
  TZynSyntaxHighlighter& operator=(const TZynSyntaxHighlighter&) = delete;
  TZynSyntaxHighlighter(TZynSyntaxHighlighter&&) = delete;
  TZynSyntaxHighlighter& operator=(TZynSyntaxHighlighter&&) = delete;

  // The language definition for a file's name ("c.lang" for "main.c"), "" when unknown.
  [[nodiscard]] static std::string LanguageForFile(const std::string& fileName) {
    return TSyntaxLanguage::ForFile(fileName);
  }
  [[nodiscard]] static std::vector<std::string> Languages() { return TSyntaxLanguage::All(); }

  // Switches to a language definition ("" for none). Returns false, leaving no language,
  // when the definition cannot be read.
  [[nodiscard]] bool SetLanguage(const std::string& language);
  [[nodiscard]] const std::string& Language() const noexcept { return language_; }
  [[nodiscard]] bool Active() const noexcept;

  // The paragraph list's edits, with its 1-based paragraph numbers.
  void ParaChanged(std::int32_t para);
  void ParaSplit(std::int32_t para);
  void ParasJoined(std::int32_t para);
  void ParaDeleted(std::int32_t para);
  // Forgets every state (the text was loaded or replaced).
  void Reset(std::int32_t paraCount = 1);

  // The spans of a paragraph, covering it whole. A paragraph whose start state would take
  // more than guessLimit paragraphs of colouring is coloured from the language's first
  // state instead, so that a paint never waits; the background work corrects it later.
  [[nodiscard]] std::vector<TZynSyntaxSpan> SpansOfPara(TParaList& list, std::int32_t para,
                                                        std::int32_t guessLimit = 1 << 30);
  // The style of each of the length bytes of a text line (1-based): its paragraph's spans
  // from the line's offset in it on, with the guess limit of SpansOfPara.
  [[nodiscard]] std::vector<TZynSyntaxStyle> StylesOfLine(TParaList& list, std::int32_t line,
                                                          std::int32_t length,
                                                          std::int32_t guessLimit = 1 << 30);
  // Colours at most count further paragraphs ahead. Returns true when every state is known.
  bool ColourAhead(TParaList& list, std::int32_t count);
  [[nodiscard]] std::int32_t KnownParas() const noexcept { return known_; }
  // Paragraphs coloured since construction: what an edit or a paint cost.
  [[nodiscard]] std::int64_t ParasColoured() const noexcept { return coloured_; }

private:
  void Fit(TParaList& list);
  void EnsureKnown(TParaList& list, std::int32_t index);
  void ShiftDirty(std::int32_t from, std::int32_t by);

  std::string language_;
  std::unique_ptr<TSyntaxLanguage> engine_;
  // Per paragraph (0-based) the index of its start state in the engine's pool.
  std::vector<std::uint32_t> states_;
  // States [0, known_) are right; those after are what they were before the last edits.
  std::int32_t known_ = 1;
  // Paragraphs at or after known_ - 1 whose text changed since their end state was taken,
  // ascending.
  std::vector<std::int32_t> dirty_;
  std::int64_t coloured_ = 0;
  // The spans last handed out per paragraph with the start state they came from, so that
  // a repaint of unchanged rows costs no colouring. Edits drop the entries they touch.
  struct TCachedSpans {
    std::uint32_t Start = 0;
    std::vector<TZynSyntaxSpan> Spans;
  };
  std::unordered_map<std::int32_t, TCachedSpans> cache_;
};

}  // namespace zyn
