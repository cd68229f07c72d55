// Helpers for editor model tests: an editor on a fake window filled with a given text, and
// the text read back as one string with "\n" between paragraphs.
#pragma once

#include "FakeEditorPlatform.h"
#include "editor/engine/CommandCodes.h"
#include "editor/engine/CustomEditor.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace zyn::test {

// Paragraph positions print as "para:pos" in failures.
inline void PrintTo(const TParaPos& p, std::ostream* os) {
  *os << p.Para << ":" << p.Pos;
}

// The whole text with "\n" between paragraphs.
inline std::string TextOf(const TZynCustomEditor& editor) {
  std::string out;
  for (std::int32_t p = 1; p <= editor.ParaCount(); ++p) {
    if (p > 1) out += '\n';
    out += editor.GetPara(p);
  }
  return out;
}

// A pattern search's find text that matches text as it stands: every ASCII character but a
// letter or a digit is escaped.
inline std::string AsPattern(std::string_view text) {
  std::string pattern;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80 && !std::isalnum(byte)) pattern += '\\';
    pattern += c;
  }
  return pattern;
}

// The caret as "line:col" and the selection as "para:pos-para:pos" when there is one.
inline std::string CaretOf(const TZynCustomEditor& editor) {
  std::string out =
      std::to_string(editor.View().CaretLine) + ":" + std::to_string(editor.View().CaretCol);
  if (editor.HasSelection()) {
    const auto& v = editor.View();
    out += " sel " + std::to_string(v.SelStart.Para) + ":" + std::to_string(v.SelStart.Pos) + "-" +
           std::to_string(v.SelEnd.Para) + ":" + std::to_string(v.SelEnd.Pos);
  }
  return out;
}

// An editor on a fake window of 20 rows by 80 columns, holding text ("\n" breaks paragraphs)
// with an empty history, not modified, the caret at 1:1.
struct TEditorFixture {
  TFakeEditorPlatform window;
  std::unique_ptr<TZynCustomEditor> editor;

  explicit TEditorFixture(std::string_view text = {}) {
    window.onPaint = [this] {
      if (editor) editor->PaintFinished();
    };
    editor = std::make_unique<TZynCustomEditor>(&window);
    Load(text);
  }

  void Load(std::string_view text) {
    editor->SetReadOnly(false);
    if (!text.empty()) {
      EXPECT_EQ(editor->InsertTextAtCaret(text), 0);
    }
    editor->SetUndoBufferSize(8192);
    editor->SetModified(false);
    editor->MoveCaretTo(1, 1, smCollapse);
    window.ClearLog();
  }

  bool Do(std::uint16_t cmd, char32_t ch = 0) { return editor->ProcessCommand(cmd, ch); }
  void Type(std::string_view text) {
    for (char c : text) editor->ProcessCommand(ccTypedChar, static_cast<unsigned char>(c));
  }
  void ExpectSound() const { EXPECT_EQ(editor->Check(), ""); }
};

}  // namespace zyn::test
