// Benchmark of the editor's text store on a generated text of 100 MB (about 1.5 million
// lines of mixed length with tabs and some UTF-8, fixed seed): loading against a plain
// read-and-split, memory held, typing at one place and at random places, jumps to random
// lines with and without word wrap (set against the first 10 MB of the same text), a full
// re-wrap, and the memory the editor's own load holds at its highest.
#include "bench/common/GeneratedText.h"
#include "editor/engine/ParaList.h"
#include "editor/engine/TextFileEditor.h"

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace zyn;

namespace {

using namespace benchtext;

std::size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// A view that takes every notification, as the editor control will.
class TQuietView : public TParaListView {
public:
  std::int64_t seen = 0;
  void CharsInserted(std::int32_t, std::int32_t, std::int32_t count) override { seen += count; }
  void CharsDeleted(std::int32_t, std::int32_t, std::int32_t count) override { seen -= count; }
  void ParaSplit(std::int32_t, std::int32_t, std::int32_t) override { ++seen; }
  void ParasJoined(std::int32_t, std::int32_t) override { ++seen; }
  void ParaDeleted(std::int32_t) override { ++seen; }
  void TextRewrapped() override { ++seen; }
  TParaListView* NextView() override { return this; }
};

void Metric(const char* name, double value, const char* unit) {
  std::printf("textstore.%s%s %.3f %s\n", name, Suffix, value, unit);
}

// The mean time of a look-up of a random line.
double JumpUs(TParaList& list, std::mt19937& rnd) {
  constexpr int Jumps = 100'000;
  // The lines are drawn before the clock starts, so that only the look-ups are timed.
  std::vector<std::int32_t> targets(Jumps);
  for (std::int32_t& line : targets)
    line = static_cast<std::int32_t>(rnd() % static_cast<unsigned>(list.LineCount())) + 1;
  const char* text = nullptr;
  std::int32_t length = 0;
  std::int64_t sum = 0;
  const auto start = Clock::now();
  for (const std::int32_t line : targets) {
    list.GetLine(line, text, length);
    sum += length + static_cast<unsigned char>(text[0]);
  }
  const double us = MsSince(start) * 1000.0 / Jumps;
  if (sum < 0) std::abort();
  return us;
}

// The first 10 MB of the text (whole lines) as a list of its own, so that random access on a
// large text can be set against a small one in the same run.
std::unique_ptr<TParaList> SmallList(TParaListView& view) {
  constexpr std::size_t SmallBytes = 10'000'000;
  std::string data(SmallBytes, '\0');
  std::FILE* file = std::fopen(FileName, "rb");
  if (!file) std::abort();
  data.resize(std::fread(data.data(), 1, data.size(), file));
  std::fclose(file);
  data.resize(data.rfind('\n') + 1);
  auto list = std::make_unique<TParaList>(&view, 8192, false);
  list->DropIndex();
  ForEachLine(data, [&](const char* p, std::int32_t n) {
    if (list->AppendParagraph(p, n, false) != oeOk) std::abort();
  });
  list->BuildIndex();
  return list;
}

// The heap held at its highest while the file is read through the editor's own load, which
// reads a buffer at a time into paragraphs; sampled after every megabyte.
std::size_t FileLoadPeak(std::size_t& held) {
  const std::size_t before = HeapInUse();
  std::size_t peak = 0;
  TNoEditorWindow window;
  auto editor = std::make_unique<TZynTextFileEditor>(&window);
  editor->SetTrimWhiteSpace(false);
  editor->BeginLoad(FileName);
  while (!editor->LoadStep(1 << 20)) peak = std::max(peak, HeapInUse() - before);
  held = HeapInUse() - before;
  return std::max(peak, held);
}

}  // namespace

int main() {
  EnsureGenerated();
  (void)ReadAll(FileName);  // the page cache holds the file for both measurements

  // The plain way: one buffer, split into a vector of lines.
  std::size_t fileSize = 0;
  std::size_t lineCount = 0;
  double readMs = 0;
  {
    const auto start = Clock::now();
    const std::string data = ReadAll(FileName);
    std::vector<std::string> lines;
    ForEachLine(data, [&](const char* p, std::int32_t n) {
      lines.emplace_back(p, static_cast<std::size_t>(n));
    });
    readMs = MsSince(start);
    fileSize = data.size();
    lineCount = lines.size();
  }

  TQuietView view;
  const std::size_t heapBefore = HeapInUse();
  const auto loadStart = Clock::now();
  auto list = std::make_unique<TParaList>(&view, 8192, false);
  // As the editor's own load does: the index is built once the paragraphs are in.
  list->DropIndex();
  {
    const std::string data = ReadAll(FileName);
    ForEachLine(data, [&](const char* p, std::int32_t n) {
      if (list->AppendParagraph(p, n, false) != oeOk) std::abort();
    });
  }
  // A load ends with the index behind far look-ups built.
  list->BuildIndex();
  const double loadMs = MsSince(loadStart);
  const std::size_t retained = HeapInUse() - heapBefore;

  // Typing in the middle of the text.
  const std::int32_t para = list->ParaCount() / 2;
  std::int32_t pos = list->ParaLength(para) / 2 + 1;
  constexpr int Typed = 10'000;
  const auto typeStart = Clock::now();
  for (int k = 0; k < Typed; ++k) {
    const char c = static_cast<char>('a' + k % 26);
    if (list->InsertChars(&view, para, pos, &c, 1) != oeOk) std::abort();
    ++pos;
  }
  const double typingUs = MsSince(typeStart) * 1000.0 / Typed;

  std::mt19937 rnd(7);
  auto jump = [&] { return JumpUs(*list, rnd); };
  const double jumpUs = jump();

  // One character at a random place of a random paragraph, each with its undo record. The
  // place in the paragraph comes from its length, which the look-up gives.
  constexpr int RandomTyped = 100'000;
  std::vector<std::int32_t> paras(RandomTyped);
  for (std::int32_t& p : paras)
    p = static_cast<std::int32_t>(rnd() % static_cast<unsigned>(list->ParaCount())) + 1;
  const auto randomStart = Clock::now();
  for (int k = 0; k < RandomTyped; ++k) {
    const std::int32_t p = paras[static_cast<std::size_t>(k)];
    const char c = static_cast<char>('a' + k % 26);
    const auto room = static_cast<unsigned>(list->ParaLength(p) + 1);
    const auto at = static_cast<std::int32_t>(static_cast<unsigned>(k) * 7919u % room) + 1;
    if (list->InsertChars(&view, p, at, &c, 1) != oeOk) std::abort();
  }
  const double typeRandomUs = MsSince(randomStart) * 1000.0 / RandomTyped;

  list->SetWrapColumn(80);
  const auto wrapStart = Clock::now();
  list->SetWordWrap(true);  // the first wrap of the whole text
  const double firstWrapMs = MsSince(wrapStart);
  const double jumpWrapUs = jump();
  const auto rewrapStart = Clock::now();
  list->RewrapAll();
  const double rewrapMs = MsSince(rewrapStart);

  // Typing again, now with every keystroke re-wrapping its paragraph at column 80.
  const std::int32_t wrapPara = list->ParaCount() / 3;
  std::int32_t wrapPos = list->ParaLength(wrapPara) / 2 + 1;
  const auto wrapTypeStart = Clock::now();
  for (int k = 0; k < Typed; ++k) {
    const char c = k % 7 == 6 ? ' ' : static_cast<char>('a' + k % 26);
    if (list->InsertChars(&view, wrapPara, wrapPos, &c, 1) != oeOk) std::abort();
    ++wrapPos;
  }
  const double typingWrapUs = MsSince(wrapTypeStart) * 1000.0 / Typed;

  std::printf("textstore.file_bytes%s %zu bytes\n", Suffix, fileSize);
  std::printf("textstore.lines%s %zu lines\n", Suffix, lineCount);
  Metric("read_ms", readMs, "ms");
  Metric("load_ms", loadMs, "ms");
  Metric("load_vs_read", loadMs / readMs, "ratio");
  Metric("retained_per_byte", static_cast<double>(retained) / static_cast<double>(fileSize),
         "bytes/byte");
  Metric("typing_us", typingUs, "us");
  Metric("jump_us", jumpUs, "us");
  Metric("jump_wrap_us", jumpWrapUs, "us");
  Metric("type_random_us", typeRandomUs, "us");
  Metric("first_wrap_ms", firstWrapMs, "ms");
  Metric("rewrap_ms", rewrapMs, "ms");
  Metric("typing_wrap_us", typingWrapUs, "us");
  std::printf("textstore.wrapped_lines%s %d lines\n", Suffix, list->LineCount());

  // Random access on the first 10 MB of the same text, in the same run.
  list.reset();
  {
    auto small = SmallList(view);
    const double smallJumpUs = JumpUs(*small, rnd);
    Metric("jump_us_10mb_same_run", smallJumpUs, "us");
    Metric("jump_vs_10mb", jumpUs / smallJumpUs, "ratio");
  }
  std::size_t fileHeld = 0;
  const std::size_t filePeak = FileLoadPeak(fileHeld);
  Metric("file_load_held_per_byte", static_cast<double>(fileHeld) / static_cast<double>(fileSize),
         "bytes/byte");
  Metric("file_load_peak_per_byte", static_cast<double>(filePeak) / static_cast<double>(fileSize),
         "bytes/byte");
  return 0;
}
