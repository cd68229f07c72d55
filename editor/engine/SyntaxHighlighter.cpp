// The highlighter over the GNU Source-highlight library: its language definitions and its
// state machine, run one paragraph at a time from the state kept for the paragraph's start.
#include "editor/engine/SyntaxHighlighter.h"

#include "editor/engine/ParaList.h"
#include "editor/engine/ParaNode.h"

#include <srchilite/formatter.h>
#include <srchilite/formattermanager.h>
#include <srchilite/formatterparams.h>
#include <srchilite/instances.h>
#include <srchilite/langdefmanager.h>
#include <srchilite/langmap.h>
#include <srchilite/sourcehighlighter.h>

#include <algorithm>
#include <cassert>
#include <exception>
#include <set>
#include <utility>

namespace zyn {

namespace {

// Which of our styles each element name of the language definitions shows as; the names
// not listed are normal text.
struct TElementStyle {
  const char* Element;
  TZynSyntaxStyle Style;
};
constexpr TElementStyle elementStyles[] = {
    {"keyword", ssKeyword},      {"type", ssType},         {"usertype", ssType},
    {"classname", ssType},       {"string", ssString},     {"regexp", ssString},
    {"comment", ssComment},      {"todo", ssComment},      {"number", ssNumber},
    {"preproc", ssPreprocessor}, {"symbol", ssSymbol},     {"cbracket", ssSymbol},
    {"function", ssFunction},    {"variable", ssVariable}, {"specialchar", ssSpecial},
    {"label", ssSpecial},        {"property", ssVariable}, {"attribute", ssVariable},
};

// Collects what the library formats as spans of one style.
class TSpanRecorder : public srchilite::Formatter {
public:
  TSpanRecorder(TZynSyntaxStyle style, std::vector<TZynSyntaxSpan>*& out)
      : style_(style), out_(out) {}
  void format(const std::string& s, const srchilite::FormatterParams* params) override {
    if (s.empty() || !out_ || !params || params->start < 0) return;
    const auto length = static_cast<std::int32_t>(s.size());
    if (!out_->empty()) {
      TZynSyntaxSpan& last = out_->back();
      if (last.Style == style_ && last.Start + last.Length == params->start) {
        last.Length += length;
        return;
      }
    }
    out_->push_back({params->start, length, style_});
  }

private:
  TZynSyntaxStyle style_;
  std::vector<TZynSyntaxSpan>*& out_;
};

std::string DataDir() {
  return SOURCE_HIGHLIGHT_DATA_DIR;
}

}  // namespace

// The library's objects for one language, and the pool of the states met so far: a
// paragraph keeps only the index of its start state, since most texts know a handful.
struct TZynSyntaxHighlighter::TEngine {
  struct TState {
    srchilite::HighlightStatePtr Current;
    srchilite::HighlightStateStack Stack;
    friend bool operator==(const TState& a, const TState& b) {
      return a.Current == b.Current && a.Stack == b.Stack;
    }
  };

  explicit TEngine(srchilite::HighlightStatePtr main)
      : highlighter(main), formatters(srchilite::FormatterPtr(new TSpanRecorder(ssNormal, out))) {
    for (const TElementStyle& e : elementStyles)
      formatters.addFormatter(e.Element, srchilite::FormatterPtr(new TSpanRecorder(e.Style, out)));
    highlighter.setFormatterManager(&formatters);
    highlighter.setFormatterParams(&params);
    highlighter.setOptimize(false);
    pool.push_back({main, {}});
  }

  [[nodiscard]] std::uint32_t Intern(TState state) {
    const auto found = std::find(pool.begin(), pool.end(), state);
    if (found != pool.end()) return static_cast<std::uint32_t>(found - pool.begin());
    pool.push_back(std::move(state));
    return static_cast<std::uint32_t>(pool.size() - 1);
  }

  // Runs one paragraph from a start state; returns the state at its end and, when spans
  // is given, fills it with the paragraph's spans.
  [[nodiscard]] std::uint32_t Run(std::uint32_t start, const std::string& text,
                                  std::vector<TZynSyntaxSpan>* spans) {
    const TState& from = pool[start];
    highlighter.setCurrentState(from.Current);
    highlighter.setStateStack(
        srchilite::HighlightStateStackPtr(new srchilite::HighlightStateStack(from.Stack)));
    out = spans;
    try {
      highlighter.highlightParagraph(text);
    } catch (const std::exception&) {
      // The library's regular expressions can give up on a paragraph (out of stack on a
      // pathological line): it stays plain and the state passes through it unchanged.
      out = nullptr;
      if (spans) spans->clear();
      return start;
    }
    out = nullptr;
    return Intern({highlighter.getCurrentState(), *highlighter.getStateStack()});
  }

  std::vector<TZynSyntaxSpan>* out = nullptr;
  srchilite::SourceHighlighter highlighter;
  srchilite::FormatterManager formatters;
  srchilite::FormatterParams params;
  std::vector<TState> pool;
};

TZynSyntaxHighlighter::TZynSyntaxHighlighter() {
  Reset();
}

TZynSyntaxHighlighter::~TZynSyntaxHighlighter() = default;

std::string TZynSyntaxHighlighter::LanguageForFile(const std::string& fileName) {
  try {
    srchilite::LangMap map(DataDir(), "lang.map");
    const std::size_t slash = fileName.find_last_of('/');
    const std::string base = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
    return map.getMappedFileNameFromFileName(base);
  } catch (const std::exception&) {
    return {};
  }
}

std::vector<std::string> TZynSyntaxHighlighter::Languages() {
  try {
    srchilite::LangMap map(DataDir(), "lang.map");
    map.open();
    const std::set<std::string> files = map.getMappedFileNames();
    return {files.begin(), files.end()};
  } catch (const std::exception&) {
    return {};
  }
}

bool TZynSyntaxHighlighter::SetLanguage(const std::string& language) {
  engine_.reset();
  language_.clear();
  Reset(static_cast<std::int32_t>(states_.size()));
  if (language.empty()) return true;
  // A language is a definition file name of the library's folder, never a path.
  if (language.find('/') != std::string::npos || language.find("..") != std::string::npos)
    return false;
  try {
    srchilite::LangDefManager* defs = srchilite::Instances::getLangDefManager();
    engine_ = std::make_unique<TEngine>(defs->getHighlightState(DataDir(), language));
  } catch (const std::exception&) {
    return false;
  }
  language_ = language;
  return true;
}

bool TZynSyntaxHighlighter::Active() const noexcept {
  return engine_ != nullptr;
}

void TZynSyntaxHighlighter::Reset(std::int32_t paraCount) {
  states_.assign(static_cast<std::size_t>(std::max(1, paraCount)), 0);
  known_ = 1;
  dirty_.clear();
  cache_.clear();
}

// Loading fills the list without telling anyone, so a table of another length is redone.
void TZynSyntaxHighlighter::Fit(TParaList& list) {
  if (states_.size() != static_cast<std::size_t>(std::max(1, list.ParaCount())))
    Reset(list.ParaCount());
}

void TZynSyntaxHighlighter::ShiftDirty(std::int32_t from, std::int32_t by) {
  for (std::int32_t& d : dirty_)
    if (d >= from) d += by;
}

void TZynSyntaxHighlighter::ParaChanged(std::int32_t para) {
  const std::int32_t index = para - 1;
  if (index < 0 || static_cast<std::size_t>(index) >= states_.size())
    return Reset(static_cast<std::int32_t>(states_.size()));
  cache_.erase(index);
  known_ = std::min(known_, index + 1);
  const auto at = std::lower_bound(dirty_.begin(), dirty_.end(), index);
  if (at == dirty_.end() || *at != index) dirty_.insert(at, index);
  dirty_.erase(
      std::remove_if(dirty_.begin(), dirty_.end(), [&](std::int32_t d) { return d < known_ - 1; }),
      dirty_.end());
}

void TZynSyntaxHighlighter::ParaSplit(std::int32_t para) {
  // The paragraph numbers after this one move.
  cache_.clear();
  const std::int32_t index = para - 1;
  if (index < 0 || static_cast<std::size_t>(index) >= states_.size())
    return Reset(static_cast<std::int32_t>(states_.size()));
  states_.insert(states_.begin() + index + 1, states_[static_cast<std::size_t>(index)]);
  ShiftDirty(index + 1, 1);
  if (known_ > index + 1) ++known_;
  ParaChanged(para + 1);
  ParaChanged(para);
}

void TZynSyntaxHighlighter::ParasJoined(std::int32_t para) {
  // The paragraph numbers after this one move.
  cache_.clear();
  const std::int32_t index = para - 1;
  if (index < 0 || static_cast<std::size_t>(index + 1) >= states_.size())
    return Reset(static_cast<std::int32_t>(states_.size()));
  states_.erase(states_.begin() + index + 1);
  dirty_.erase(std::remove(dirty_.begin(), dirty_.end(), index + 1), dirty_.end());
  ShiftDirty(index + 2, -1);
  if (known_ > index + 1) --known_;
  ParaChanged(para);
}

void TZynSyntaxHighlighter::ParaDeleted(std::int32_t para) {
  // The paragraph numbers after this one move.
  cache_.clear();
  const std::int32_t index = para - 1;
  if (index < 0 || static_cast<std::size_t>(index) >= states_.size() || states_.size() == 1)
    return Reset(static_cast<std::int32_t>(states_.size()));
  states_.erase(states_.begin() + index);
  dirty_.erase(std::remove(dirty_.begin(), dirty_.end(), index), dirty_.end());
  ShiftDirty(index + 1, -1);
  if (known_ > index) --known_;
  known_ = std::max(known_, 1);
  // The paragraph now at index starts where the deleted one started.
  if (index > 0)
    ParaChanged(index);
  else
    known_ = std::min(known_, 1);
}

void TZynSyntaxHighlighter::EnsureKnown(TParaList& list, std::int32_t index) {
  const auto count = static_cast<std::int32_t>(states_.size());
  while (known_ <= index && known_ < count) {
    const std::int32_t para = known_ - 1;
    const TParaNode* node = list.GetPara(para + 1);
    const std::string text(node->Text(), static_cast<std::size_t>(node->TextLength()));
    const std::uint32_t end = engine_->Run(states_[static_cast<std::size_t>(para)], text, nullptr);
    ++coloured_;
    const auto at = std::lower_bound(dirty_.begin(), dirty_.end(), para);
    const bool wasDirty = at != dirty_.end() && *at == para;
    if (wasDirty) dirty_.erase(at);
    std::uint32_t& next = states_[static_cast<std::size_t>(known_)];
    if (next == end && wasDirty) {
      // The edit changed nothing past this paragraph: the states that follow hold up to
      // the next paragraph whose text changed.
      const auto nextDirty = std::lower_bound(dirty_.begin(), dirty_.end(), known_);
      known_ = nextDirty == dirty_.end() ? count : *nextDirty + 1;
    } else {
      next = end;
      ++known_;
    }
  }
}

bool TZynSyntaxHighlighter::ColourAhead(TParaList& list, std::int32_t count) {
  Fit(list);
  if (!engine_) return true;
  EnsureKnown(list, std::min<std::int64_t>(static_cast<std::int64_t>(known_) + count - 1,
                                           static_cast<std::int64_t>(states_.size()) - 1));
  return known_ >= static_cast<std::int32_t>(states_.size());
}

std::vector<TZynSyntaxSpan> TZynSyntaxHighlighter::SpansOfPara(TParaList& list, std::int32_t para,
                                                               std::int32_t guessLimit) {
  Fit(list);
  const std::int32_t index = para - 1;
  if (index < 0 || index >= list.ParaCount()) return {};
  const TParaNode* node = list.GetPara(para);
  const std::int32_t length = node->TextLength();
  std::vector<TZynSyntaxSpan> spans;
  if (!engine_) {
    if (length > 0) spans.push_back({0, length, ssNormal});
    return spans;
  }
  std::uint32_t start = 0;
  if (index - known_ < guessLimit) {
    EnsureKnown(list, index);
    start = states_[static_cast<std::size_t>(index)];
  }
  const auto cached = cache_.find(index);
  if (cached != cache_.end() && cached->second.Start == start) return cached->second.Spans;
  const std::string text(node->Text(), static_cast<std::size_t>(length));
  std::vector<TZynSyntaxSpan> found;
  (void)engine_->Run(start, text, &found);
  ++coloured_;
  // Whatever the library did not format is normal text.
  std::int32_t at = 0;
  for (const TZynSyntaxSpan& s : found) {
    if (s.Start < at || s.Start + s.Length > length) continue;
    if (s.Start > at) spans.push_back({at, s.Start - at, ssNormal});
    spans.push_back(s);
    at = s.Start + s.Length;
  }
  if (at < length) spans.push_back({at, length - at, ssNormal});
  // A few screens' worth of paragraphs is all a paint needs again.
  constexpr std::size_t cacheLimit = 1024;
  if (cache_.size() >= cacheLimit) cache_.clear();
  cache_[index] = {start, spans};
  return spans;
}

}  // namespace zyn
