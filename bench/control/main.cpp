// Benchmark of the editor control model on the generated 100 MB text of the text store's
// benchmark: forward searches for a phrase that is not there (with and without case),
// replace-all of a common word, and typing into a long wrapped paragraph.
#include "bench/common/GeneratedText.h"

#include "editor/engine/CommandCodes.h"
#include "editor/engine/CustomEditor.h"

using namespace zyn;

namespace {

using namespace benchtext;

// A window of 40 rows by 100 columns that paints nothing.
class TBenchWindow final : public TNoEditorWindow {
public:
  bool WindowExists() const override { return true; }
  bool HasFocus() const override { return true; }
  int FontCharWidth() const override { return 8; }
  int FontHeight() const override { return 15; }
  int ClientWidth() const override { return 15 + 100 * 8 + 5; }
  int ClientHeight() const override { return 40 * 16; }
};

void ControlMetric(const char* name, double value, const char* unit) {
  std::printf("control.%s %.3f %s\n", name, value, unit);
}

}  // namespace

int main() {
  EnsureGenerated();
  TBenchWindow window;
  TZynCustomEditor editor(&window);
  {
    const auto start = Clock::now();
    const std::string data = ReadAll(FileName);
    ForEachLine(data, [&](const char* p, std::int32_t n) {
      if (editor.AppendPara(std::string_view(p, static_cast<std::size_t>(n))) != oeOk) std::abort();
    });
    ControlMetric("load_ms", MsSince(start), "ms");
  }
  const double bytes = editor.ByteCount();
  std::printf("control.text_bytes %.0f bytes\n", bytes);

  const auto searchRate = [&](TSearchFlags flags) {
    editor.MoveCaretTo(1, 1, smCollapse);
    const auto start = Clock::now();
    if (editor.Search("phrase that is not there", flags)) std::abort();
    return bytes / (MsSince(start) / 1000.0) / 1e9;
  };
  ControlMetric("search_gbps", searchRate(sfMatchCase), "GB/s");
  ControlMetric("search_nocase_gbps", searchRate(0), "GB/s");

  {
    editor.MoveCaretTo(1, 1, smCollapse);
    const auto start = Clock::now();
    const int replaced =
        editor.Replace("script", "source", sfReplaceAll | sfMatchCase | sfWholeWord | sfGlobal);
    ControlMetric("replace_all_ms", MsSince(start), "ms");
    std::printf("control.replacements %d count\n", replaced);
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
    constexpr int Typed = 10'000;
    const auto start = Clock::now();
    for (int k = 0; k < Typed; ++k) {
      editor.ProcessCommand(ccTypedChar, k % 7 == 6 ? U' ' : static_cast<char32_t>('a' + k % 26));
    }
    ControlMetric("typed_char_us", MsSince(start) * 1000.0 / Typed, "us");
    if (editor.GetPara(para).size() != words.size() + Typed) std::abort();
  }
  return 0;
}
