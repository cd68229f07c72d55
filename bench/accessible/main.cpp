// Benchmark of the editor's reader for assistive technology on the generated 100 MB text of
// the text store's benchmark: the first line asked for on a text just loaded (with the
// paragraphs that question counted), the caret's offset at the text's end (which counts the
// whole text once) and asked again, a line near the end once counted, and typing with the
// reader watching beside typing without it, measured in the same run, and a block of 100,000
// paragraphs deleted with the reader watching.
#include "bench/common/BenchWindow.h"
#include "bench/common/GeneratedText.h"

#include "editor/engine/AccessibleText.h"
#include "editor/engine/CommandCodes.h"
#include "editor/engine/CustomEditor.h"

#include <cstdlib>
#include <string>

using namespace zyn;

namespace {

using namespace benchtext;

void Metric(const char* name, double value, const char* unit) {
  std::printf("accessible.%s%s %.3f %s\n", name, Suffix, value, unit);
}

double UsSince(Clock::time_point start) {
  return MsSince(start) * 1000.0;
}

// Microseconds a character, typing count characters at the caret.
double TypeAtCaret(TZynCustomEditor& editor, int count) {
  const auto start = Clock::now();
  for (int k = 0; k < count; ++k)
    editor.ProcessCommand(ccTypedChar, k % 7 == 6 ? U' ' : static_cast<char32_t>('a' + k % 26));
  return UsSince(start) / count;
}

}  // namespace

int main() {
  EnsureGenerated();
  TBenchWindow window;
  TZynCustomEditor editor(&window);
  const std::string data = ReadAll(FileName);
  ForEachLine(data, [&](const char* p, std::int32_t n) {
    if (editor.AppendPara(std::string_view(p, static_cast<std::size_t>(n))) != oeOk) std::abort();
  });
  editor.SetUndoBufferSize(8192);
  editor.MoveCaretTo(1, 1, smCollapse);
  std::printf("accessible.text_paras%s %d paras\n", Suffix, editor.ParaCount());

  {
    // A reader of its own, so that the count of what one question read can be told.
    TTextOffsets offsets(editor.Text());
    const auto start = Clock::now();
    const std::string first = offsets.Text(0, offsets.ParaChars(1) + 1);
    Metric("first_line_us", UsSince(start), "us");
    std::int32_t counted = 0;
    while (counted < editor.ParaCount() && offsets.CountedChars(counted + 1) >= 0) ++counted;
    Metric("first_line_paras_counted", counted, "paras");
    if (first.empty()) std::abort();
  }

  const int typed = 2000;
  editor.MoveCaretTo(editor.LineCount() / 2, 1, smCollapse);
  const double plain = TypeAtCaret(editor, typed);
  TAccessibleText reader(editor, nullptr);
  {
    editor.MoveCaretTo(editor.LineCount(), 1, smCollapse);
    const auto start = Clock::now();
    const std::int64_t caret = reader.CaretOffset();
    Metric("caret_at_end_first_ms", MsSince(start), "ms");
    const auto again = Clock::now();
    if (reader.CaretOffset() != caret) std::abort();
    Metric("caret_at_end_again_us", UsSince(again), "us");
    const auto line = Clock::now();
    const TTextRange range = reader.UnitAt(caret - 10, tuLine);
    if (reader.Text(range.Start, range.End).empty()) std::abort();
    Metric("line_near_end_us", UsSince(line), "us");
  }
  editor.MoveCaretTo(editor.LineCount() / 2, 1, smCollapse);
  const double watched = TypeAtCaret(editor, typed);
  Metric("type_plain_us", plain, "us/char");
  Metric("type_watched_us", watched, "us/char");
  Metric("type_watched_ratio", watched / plain, "x");
  {
    // A block of paragraphs deleted with the reader watching a text it has counted whole: the
    // counts after the block move once, not once a paragraph.
    const std::int32_t from = editor.ParaCount() / 4;
    const std::int32_t paras = 100000;
    editor.MoveCaretTo(from, 1, smCollapse);
    editor.MoveCaretTo(from + paras, 1, smExtend);
    (void)reader.CharCount();
    const std::int32_t before = editor.ParaCount();
    const auto start = Clock::now();
    editor.ProcessCommand(ccDel, 0);
    Metric("delete_block_ms", MsSince(start), "ms");
    if (editor.ParaCount() != before - paras) std::abort();
  }
  return 0;
}
