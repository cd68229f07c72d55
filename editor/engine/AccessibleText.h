// The text of one editor view as assistive technology reads it: character offsets, the
// caret and the selection, units of text around an offset, the edit calls, and the
// changes as events with their offsets and texts.
#pragma once

#include "editor/engine/CustomEditor.h"
#include "editor/engine/TextOffsets.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zyn {

// What the reader tells of the view as it changes. Texts are UTF-8, offsets characters.
class IAccessibleTextSink {
public:
  virtual ~IAccessibleTextSink() = default;
  virtual void TextInserted(std::int64_t offset, const std::string& text) = 0;
  virtual void TextRemoved(std::int64_t offset, const std::string& text) = 0;
  virtual void CaretMoved(std::int64_t offset) = 0;
  virtual void SelectionChanged(std::int64_t start, std::int64_t end) = 0;
};

enum TTextUnit : std::uint8_t {
  tuChar,
  tuWord,       // a word with the delimiters after it (a line break included)
  tuLine,       // a line as shown, wrapped or not, with the break that ends it
  tuParagraph,  // a paragraph with its break
  tuAll,
};

// A range of offsets, start included, end not.
struct TTextRange {
  std::int64_t Start = 0;
  std::int64_t End = 0;
  friend bool operator==(const TTextRange&, const TTextRange&) = default;
};

// Where a character stands on the view: its line, its first display column and how many
// columns it takes.
struct TTextCell {
  std::int32_t Line = 1;
  int Col = 1;
  int Width = 1;
};

// Watches the view it is made for from construction to destruction (as its one watcher).
// Questions read only the paragraphs they need (see TTextOffsets). A removed text is told
// as it was when the reader holds it: the paragraphs of the caret, its neighbours and the
// selection are
// kept as they were before each edit; a change elsewhere (another view's edit, a replace
// through the whole text) tells its removed characters as U+FFFC, one each.
class TAccessibleText final : public IZynEditorWatcher {
public:
  // The sink is borrowed and may be null.
  TAccessibleText(TZynCustomEditor& editor, IAccessibleTextSink* sink);
  ~TAccessibleText() override;
  TAccessibleText(const TAccessibleText&) = delete;
  TAccessibleText& operator=(const TAccessibleText&) = delete;
  TAccessibleText(TAccessibleText&&) = delete;
  TAccessibleText& operator=(TAccessibleText&&) = delete;

  // False once the view is gone; nothing else may be asked then.
  [[nodiscard]] bool Alive() const { return editor_ != nullptr; }
  [[nodiscard]] TZynCustomEditor& Editor() const { return *editor_; }
  void SetSink(IAccessibleTextSink* sink) { sink_ = sink; }

  [[nodiscard]] std::int64_t CharCount();
  [[nodiscard]] std::int64_t CaretOffset();
  // The selection as offsets; empty (Start == End) when there is none.
  [[nodiscard]] TTextRange Selection();
  [[nodiscard]] std::string Text(std::int64_t from, std::int64_t to);
  // The unit that holds offset; at the end of the text an empty range there.
  [[nodiscard]] TTextRange UnitAt(std::int64_t offset, TTextUnit unit);
  // The unit before the one that holds offset, and the one after it; empty ranges at the
  // ends of the text.
  [[nodiscard]] TTextRange UnitBefore(std::int64_t offset, TTextUnit unit);
  [[nodiscard]] TTextRange UnitAfter(std::int64_t offset, TTextUnit unit);
  [[nodiscard]] TTextCell CellOf(std::int64_t offset);
  // The offset of the character shown at a display column of a line (1-based, both forced
  // into the text).
  [[nodiscard]] std::int64_t OffsetAtCell(std::int32_t line, int col);

  // The edit calls. Each returns false, changing nothing, when the view is read-only or
  // the editor refused the edit.
  void SetCaret(std::int64_t offset);
  void Select(std::int64_t start, std::int64_t end);
  bool Replace(std::int64_t start, std::int64_t end, const std::string& text);

  // ---- IZynEditorWatcher ----
  void TextChanged(const TTextChange& change) override;
  void CaretPlaced() override;
  void ViewDestroyed() override { editor_ = nullptr; }

  // Empty while the counts kept agree with the text, else what does not.
  [[nodiscard]] std::string Check();

private:
  // The offsets for the view's text now; a text put in place of the old one is counted anew.
  TTextOffsets& Offsets();
  [[nodiscard]] TTextRange KeptSelection();
  [[nodiscard]] std::int64_t LineStart(std::int32_t line);
  [[nodiscard]] TTextRange WordAt(std::int64_t offset);
  [[nodiscard]] const std::string* Kept(std::int32_t para) const;
  void KeepAroundCaret();
  void UpdateKept(const TTextChange& change, bool appended);
  // The characters paragraph para held before the change, as far as they are known.
  [[nodiscard]] std::int64_t OldChars(const TTextChange& change, std::int32_t para);
  void Tell(std::int64_t base, const std::string& before, const std::string& after);

  TZynCustomEditor* editor_;
  IAccessibleTextSink* sink_;
  std::unique_ptr<TTextOffsets> offsets_;
  std::uint64_t listId_ = 0;
  // The bytes of the paragraphs around the caret and the selection, as they are now.
  std::vector<std::pair<std::int32_t, std::string>> kept_;
  std::int64_t caret_ = -1;
  TTextRange selection_{-1, -1};
};

}  // namespace zyn
