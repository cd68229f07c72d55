// Small helpers for the text store tests: a list built from a picture of its text, a dump of
// text and wrapped lines, and a view that writes down what it was told.
#pragma once

#include "editor/engine/ParaList.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zyn::test {

// A list holding the paragraphs of text (separated by '\n'), not Modified, with an empty
// history of undoSize bytes.
inline std::unique_ptr<TParaList> MakeList(std::string_view text, bool wordWrap = false,
                                           std::int32_t wrapColumn = 80,
                                           std::uint16_t undoSize = 8192) {
  auto list = std::make_unique<TParaList>(nullptr, 0, false);
  list->SetWrapColumn(wrapColumn);
  std::int32_t para = 1;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find('\n', start);
    const std::string_view part =
        text.substr(start, end == std::string_view::npos ? end : end - start);
    if (para > 1)
      (void)list->InsertParagraphAfter(nullptr, para - 1, part.data(),
                                       static_cast<std::int32_t>(part.size()));
    else
      (void)list->InsertChars(nullptr, 1, 1, part.data(), static_cast<std::int32_t>(part.size()));
    if (end == std::string_view::npos) break;
    start = end + 1;
    ++para;
  }
  list->SetWordWrap(wordWrap);
  list->SetModified(false);
  list->SetUndoBufferSize(undoSize);
  return list;
}

// Paragraphs separated by '\n', wrapped lines inside one separated by '|'.
inline std::string Dump(const TParaList& list) {
  std::string out;
  for (const TParaNode* node = list.Head(); node; node = node->Next()) {
    if (node != list.Head()) out += '\n';
    for (std::int32_t k = 1; k <= node->LineCount(); ++k) {
      std::int32_t length = 0;
      const char* line = node->GetLine(k, length);
      if (k > 1) out += '|';
      out.append(line, static_cast<std::size_t>(length));
    }
  }
  return out;
}

// The paragraphs' text only.
inline std::string Text(const TParaList& list) {
  std::string out;
  for (const TParaNode* node = list.Head(); node; node = node->Next()) {
    if (node != list.Head()) out += '\n';
    out.append(node->Text(), static_cast<std::size_t>(node->TextLength()));
  }
  return out;
}

// A lone view that notes every notification as text, e.g. "CharsInserted(1,5,3)".
class TRecordingView : public TParaListView {
public:
  std::vector<std::string> Calls;

  void CharsInserted(std::int32_t para, std::int32_t pos, std::int32_t count) override {
    Note("CharsInserted", para, pos, count);
  }
  void CharsDeleted(std::int32_t para, std::int32_t pos, std::int32_t count) override {
    Note("CharsDeleted", para, pos, count);
  }
  void ParaSplit(std::int32_t para, std::int32_t pos, std::int32_t indent) override {
    Note("ParaSplit", para, pos, indent);
  }
  void ParasJoined(std::int32_t para, std::int32_t joinPos) override {
    Note("ParasJoined", para, joinPos);
  }
  void ParaDeleted(std::int32_t para) override { Note("ParaDeleted", para); }
  void TextRewrapped() override { Calls.push_back("TextRewrapped"); }
  TParaListView* NextView() override { return next ? next : this; }
  void ShowWaitCursor(bool on) override { Calls.push_back(on ? "WaitOn" : "WaitOff"); }

  TRecordingView* next = nullptr;

private:
  template <typename... Args>
  void Note(const char* name, Args... args) {
    std::string call = name;
    call += '(';
    bool first = true;
    for (std::int32_t value : {static_cast<std::int32_t>(args)...}) {
      if (!first) call += ',';
      call += std::to_string(value);
      first = false;
    }
    call += ')';
    Calls.push_back(call);
  }
};

}  // namespace zyn::test
