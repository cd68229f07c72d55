// Benchmark of the editor control model on the generated 100 MB text of the text store's
// benchmark: forward searches for a phrase that is not there (with and without case) beside
// memmem on the same bytes, and for one beyond ASCII in the text as UTF-8 and as Windows-1252, caret jumps to random lines, replace-all of a common word (plain and as a pattern),
// typing into a 60,000-byte line (in its middle and at its end) and into a long wrapped
// paragraph, and the undo of random single-character inserts.
#include "bench/common/BenchWindow.h"
#include "bench/common/GeneratedText.h"

#include "editor/engine/CommandCodes.h"
#include "editor/engine/CustomEditor.h"

#include <map>
#include <random>
#include <string>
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

// Puts a line of words and tabs of length bytes in front of paragraph para; the line is
// then paragraph para.
void InsertLongLine(TZynCustomEditor& editor, std::int32_t para, std::size_t length) {
  editor.MoveCaretToPara(para, 1, smCollapse);
  std::string words;
  while (words.size() < length) words += "long line of words, long line of words\t";
  words.resize(length);
  if (editor.InsertTextAtCaret(words + "\n") != oeOk) std::abort();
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
  const auto searchFor = [&](const char* phrase, TSearchFlags flags) {
    editor.MoveCaretTo(1, 1, smCollapse);
    const auto start = Clock::now();
    if (editor.Search(phrase, flags)) std::abort();
    return bytes / (MsSince(start) / 1000.0) / 1e9;
  };
  const auto searchRate = [&](TSearchFlags flags) { return searchFor(absent, flags); };
  ControlMetric("search_gbps", searchRate(sfMatchCase), "GB/s");
  ControlMetric("search_nocase_gbps", searchRate(0), "GB/s");
  {
    // A phrase beyond ASCII, in the text read as UTF-8 and as Windows-1252: the search takes
    // characters in either encoding, at the same speed.
    const char* const accented =
        "\xC3\x89"
        "COLE qui n'y est pas";
    for (const TTextEncoding encoding : {teUtf8, teWindows1252}) {
      editor.SetTextEncoding(encoding);
      const std::string suffix = encoding == teUtf8 ? "" : "_1252";
      ControlMetric(("search_accent" + suffix + "_gbps").c_str(), searchFor(accented, sfMatchCase),
                    "GB/s");
      ControlMetric(("search_accent" + suffix + "_nocase_gbps").c_str(), searchFor(accented, 0),
                    "GB/s");
    }
    editor.SetTextEncoding(teUtf8);
  }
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
    const double plainMs = MsSince(start);
    ControlMetric("replace_all_ms", plainMs, "ms");
    std::printf("control.replacements%s %d count\n", Suffix, replaced);

    // The same words back with a pattern whose replacement names a group: as many matches
    // over the same paragraphs, so the two times compare.
    editor.MoveCaretTo(1, 1, smCollapse);
    const auto regexStart = Clock::now();
    const int regexReplaced = editor.Replace(
        "(s)ource", "${1}cript", sfRegex | sfReplaceAll | sfMatchCase | sfWholeWord | sfGlobal);
    const double regexMs = MsSince(regexStart);
    ControlMetric("replace_all_regex_ms", regexMs, "ms");
    std::printf("control.replacements_regex%s %d count\n", Suffix, regexReplaced);
    ControlMetric("replace_all_regex_ratio", regexMs / plainMs, "x");
  }

  constexpr int Typed = 10'000;
  // The long lines reach 60,000 bytes with what is typed into them.
  constexpr std::size_t Length = 60'000 - Typed;
  {
    // Wrap off: a 60,000-byte line in the middle (longer than the control lets a user make
    // one, so the store's limit is raised), typed into at its middle.
    const std::int32_t para = editor.ParaCount() / 3;
    editor.Text().SetParaLengthLimit(MaxParaLength);
    InsertLongLine(editor, para, Length);
    editor.MoveCaretToPara(para, static_cast<std::int32_t>(Length) / 2, smCollapse);
    ControlMetric("typed_char_us", TypeAtCaret(editor, Typed), "us");
    if (editor.GetPara(para).size() != Length + Typed) std::abort();
  }

  {
    // The same at the end of such a line, where the caret's column must not be counted
    // again from the line's start at every keystroke.
    const std::int32_t para = editor.ParaCount() / 4;
    InsertLongLine(editor, para, Length);
    editor.MoveCaretToPara(para, static_cast<std::int32_t>(Length) + 1, smCollapse);
    ControlMetric("typed_char_eol_us", TypeAtCaret(editor, Typed), "us");
    if (editor.GetPara(para).size() != Length + Typed) std::abort();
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

  {
    // Single characters typed at random places, each its own step of the history (as large
    // as ZynEdit gives a document), then all undone; the touched paragraphs must read as
    // before.
    constexpr int Inserts = 1'000;
    editor.SetUndoBufferSize(65535);
    std::mt19937 rnd(17);
    std::map<std::int32_t, std::string> before;
    const std::int32_t bytesBefore = editor.ByteCount();
    for (int k = 0; k < Inserts; ++k) {
      const auto para =
          static_cast<std::int32_t>(rnd() % static_cast<unsigned>(editor.ParaCount())) + 1;
      const std::string_view text = editor.GetPara(para);
      before.emplace(para, std::string(text));
      const auto pos = static_cast<std::int32_t>(rnd() % (text.size() + 1)) + 1;
      editor.MoveCaretToPara(para, pos, smCollapse);
      editor.ProcessCommand(ccTypedChar, U'z');
    }
    if (editor.ByteCount() != bytesBefore + Inserts) std::abort();
    const auto start = Clock::now();
    int undone = 0;
    while (editor.CanUndo()) {
      editor.Undo();
      ++undone;
    }
    ControlMetric("undo_all_ms", MsSince(start), "ms");
    std::printf("control.undo_steps%s %d count\n", Suffix, undone);
    if (editor.ByteCount() != bytesBefore) std::abort();
    for (const auto& [para, text] : before)
      if (editor.GetPara(para) != text) std::abort();
  }
  return 0;
}
