// Benchmark of the editor control model on the generated 100 MB text of the text store's
// benchmark: forward searches for a phrase that is not there (with and without case) beside
// memmem on the same bytes, caret jumps to random lines, replace-all of a common word, and
// typing into a 60,000-byte line and into a long wrapped paragraph.
#include "bench/common/BenchWindow.h"
#include "bench/common/GeneratedText.h"

#include "editor/engine/CommandCodes.h"
#include "editor/engine/CustomEditor.h"

#include <random>
#include <vector>

using namespace zyn;

namespace {

using namespace benchtext;

void ControlMetric(const char* name, double value, const char* unit) {
  std::printf("control.%s%s %.3f %s\n", name, Suffix, value, unit);
}

// Typing count characters at the caret; microseconds per character.
double TypeAtCaret(TZynCustomEditor& editor, int count) {
  const auto start = Clock::now();
  for (int k = 0; k < count; ++k)
    editor.ProcessCommand(ccTypedChar, k % 7 == 6 ? U' ' : static_cast<char32_t>('a' + k % 26));
  return MsSince(start) * 1000.0 / count;
}

}  // namespace

int main() {
  EnsureGenerated();
  TBenchWindow window;
  TZynCustomEditor editor(&window);
  const std::string data = ReadAll(FileName);
  {
    const auto start = Clock::now();
    ForEachLine(data, [&](const char* p, std::int32_t n) {
      if (editor.AppendPara(std::string_view(p, static_cast<std::size_t>(n))) != oeOk) std::abort();
    });
    ControlMetric("load_ms", MsSince(start), "ms");
  }
  const double bytes = editor.ByteCount();
  std::printf("control.text_bytes%s %.0f bytes\n", Suffix, bytes);

  const char* const absent = "phrase that is not there";
  const auto searchRate = [&](TSearchFlags flags) {
    editor.MoveCaretTo(1, 1, smCollapse);
    const auto start = Clock::now();
    if (editor.Search(absent, flags)) std::abort();
    return bytes / (MsSince(start) / 1000.0) / 1e9;
  };
  ControlMetric("search_gbps", searchRate(sfMatchCase), "GB/s");
  ControlMetric("search_nocase_gbps", searchRate(0), "GB/s");
  {
    // The C library's memmem over the file's bytes, which are the text's bytes with their
    // line ends.
    const auto start = Clock::now();
    if (memmem(data.data(), data.size(), absent, std::strlen(absent))) std::abort();
    ControlMetric("memmem_gbps", static_cast<double>(data.size()) / (MsSince(start) / 1000.0) / 1e9,
                  "GB/s");
  }

  {
    // The caret to a random line and column, as Go to line does.
    constexpr int Jumps = 100'000;
    std::mt19937 rnd(11);
    std::vector<std::int32_t> lines(Jumps);
    for (std::int32_t& line : lines)
      line = static_cast<std::int32_t>(rnd() % static_cast<unsigned>(editor.LineCount())) + 1;
    const auto start = Clock::now();
    for (const std::int32_t line : lines) editor.MoveCaretTo(line, 5, smCollapse);
    ControlMetric("goto_us", MsSince(start) * 1000.0 / Jumps, "us");
  }

  {
    editor.MoveCaretTo(1, 1, smCollapse);
    const auto start = Clock::now();
    const int replaced =
        editor.Replace("script", "source", sfReplaceAll | sfMatchCase | sfWholeWord | sfGlobal);
    ControlMetric("replace_all_ms", MsSince(start), "ms");
    std::printf("control.replacements%s %d count\n", Suffix, replaced);
  }

  constexpr int Typed = 10'000;
  {
    // Wrap off: a 60,000-byte line in the middle (longer than the control lets a user make
    // one, so the store's limit is raised), typed into at its middle.
    const std::int32_t para = editor.ParaCount() / 3;
    editor.Text().SetParaLengthLimit(MaxParaLength);
    editor.MoveCaretToPara(para, 1, smCollapse);
    std::string words;
    while (words.size() < 60'000) words += "long line of words, long line of words\t";
    words.resize(60'000 - Typed);
    if (editor.InsertTextAtCaret(words + "\n") != oeOk) std::abort();
    editor.MoveCaretToPara(para, static_cast<std::int32_t>(words.size()) / 2, smCollapse);
    ControlMetric("typed_char_us", TypeAtCaret(editor, Typed), "us");
    if (editor.GetPara(para).size() != words.size() + Typed) std::abort();
  }

  {
    // A long paragraph in the middle, wrapped at column 80 like the rest of the text.
    const std::int32_t para = editor.ParaCount() / 2;
    editor.MoveCaretToPara(para, 1, smCollapse);
    std::string words;
    while (words.size() < 20'000) words += "long paragraph of words ";
    if (editor.InsertTextAtCaret(words + "\n") != oeOk) std::abort();
    editor.SetWrapColumn(80);
    editor.SetWordWrap(true);
    editor.MoveCaretToPara(para, 10'000, smCollapse);
    ControlMetric("typed_char_wrap_us", TypeAtCaret(editor, Typed), "us");
    if (editor.GetPara(para).size() != words.size() + Typed) std::abort();
  }
  return 0;
}
