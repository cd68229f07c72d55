// The language engine over the GNU Source-highlight library: its language definitions and
// its state machine, one line at a time from a state kept by the caller.
#include "common/SyntaxLanguage.h"

#include <srchilite/formatter.h>
#include <srchilite/formattermanager.h>
#include <srchilite/formatterparams.h>
#include <srchilite/instances.h>
#include <srchilite/langdefmanager.h>
#include <srchilite/langmap.h>
#include <srchilite/sourcehighlighter.h>

#include <algorithm>
#include <array>
#include <exception>
#include <mutex>
#include <set>
#include <utility>

namespace zyn {

namespace {

// The library keeps its language definitions and its map in objects of its own that every
// caller shares: the report's worker and the windows may load a language at once.
std::mutex& LibraryLock() {
  static std::mutex lock;
  return lock;
}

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

struct TStyleRgb {
  std::uint32_t Light;
  std::uint32_t Dark;
};

// Indexed by TZynSyntaxStyle; symbols keep the text colour so that punctuation stays quiet.
constexpr std::array<TStyleRgb, SyntaxStyleCount> styleColors{{
    {0, 0},                // normal
    {0x1a3fb0, 0x82aaff},  // keyword
    {0x00737a, 0x4ec9b0},  // type
    {0xa31515, 0xce9178},  // string
    {0x2e7d32, 0x6a9955},  // comment
    {0xb35900, 0xb5cea8},  // number
    {0x7b3fa0, 0xc586c0},  // preprocessor
    {0, 0},                // symbol
    {0x795e26, 0xdcdcaa},  // function
    {0x001080, 0x9cdcfe},  // variable
    {0xc00000, 0xf48771},  // special
}};

std::string DataDir() {
  return SOURCE_HIGHLIGHT_DATA_DIR;
}

}  // namespace

struct TSyntaxLanguage::TImpl {
  struct TState {
    srchilite::HighlightStatePtr Current;
    srchilite::HighlightStateStack Stack;
    friend bool operator==(const TState& a, const TState& b) {
      return a.Current == b.Current && a.Stack == b.Stack;
    }
  };

  explicit TImpl(srchilite::HighlightStatePtr main)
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

std::uint32_t SyntaxStyleRgb(TZynSyntaxStyle style, bool dark) {
  if (style >= SyntaxStyleCount) return 0;
  const TStyleRgb& c = styleColors[style];
  return dark ? c.Dark : c.Light;
}

TSyntaxLanguage::TSyntaxLanguage(std::unique_ptr<TImpl> impl) : impl_(std::move(impl)) {}

TSyntaxLanguage::~TSyntaxLanguage() = default;

std::string TSyntaxLanguage::ForFile(const std::string& fileName) {
  const std::lock_guard<std::mutex> hold(LibraryLock());
  try {
    srchilite::LangMap map(DataDir(), "lang.map");
    const std::size_t slash = fileName.find_last_of('/');
    const std::string base = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
    return map.getMappedFileNameFromFileName(base);
  } catch (const std::exception&) {
    return {};
  }
}

std::vector<std::string> TSyntaxLanguage::All() {
  const std::lock_guard<std::mutex> hold(LibraryLock());
  try {
    srchilite::LangMap map(DataDir(), "lang.map");
    map.open();
    const std::set<std::string> files = map.getMappedFileNames();
    return {files.begin(), files.end()};
  } catch (const std::exception&) {
    return {};
  }
}

std::unique_ptr<TSyntaxLanguage> TSyntaxLanguage::Load(const std::string& language) {
  // A language is a definition file name of the library's folder, never a path.
  if (language.empty() || language.find('/') != std::string::npos ||
      language.find("..") != std::string::npos)
    return nullptr;
  const std::lock_guard<std::mutex> hold(LibraryLock());
  try {
    srchilite::LangDefManager* defs = srchilite::Instances::getLangDefManager();
    return std::unique_ptr<TSyntaxLanguage>(
        new TSyntaxLanguage(std::make_unique<TImpl>(defs->getHighlightState(DataDir(), language))));
  } catch (const std::exception&) {
    return nullptr;
  }
}

std::uint32_t TSyntaxLanguage::Run(std::uint32_t start, const std::string& text,
                                   std::vector<TZynSyntaxSpan>* spans) {
  std::vector<TZynSyntaxSpan> found;
  // The library's matching time grows fast with a line's length (a minified file's line
  // would stall every paint), so a very long line stays plain and keeps the state.
  constexpr std::size_t longestColoured = 4096;
  const std::uint32_t end =
      text.size() > longestColoured ? start : impl_->Run(start, text, spans ? &found : nullptr);
  if (!spans) return end;
  spans->clear();
  // Whatever the library did not format is normal text.
  const auto length = static_cast<std::int32_t>(text.size());
  std::int32_t at = 0;
  for (const TZynSyntaxSpan& s : found) {
    if (s.Start < at || s.Start + s.Length > length) continue;
    if (s.Start > at) spans->push_back({at, s.Start - at, ssNormal});
    spans->push_back(s);
    at = s.Start + s.Length;
  }
  if (at < length) spans->push_back({at, length - at, ssNormal});
  return end;
}

}  // namespace zyn
