// One script source assembled from the lines of an imported file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "scripts/runtime/Globals.h"

namespace zyn {

// Characters a line keeps, and characters of the whole text.
inline constexpr std::size_t kImportLineChars = 255;
inline constexpr std::size_t kImportTextChars = kGloImportTextWidth;
// Bytes of a line that always hold its first kImportLineChars characters (a character takes
// at most four bytes): a reader may read past the rest of a longer line.
inline constexpr std::size_t kImportLineBytes = kImportLineChars * 4;

// The text grows line by line: each line is decoded (UTF-8 where valid, Windows-1252
// otherwise) and cut after its 255th character; before a line is added, the text so far loses
// its trailing blanks and gets a CR LF, and the whole is cut after its 32000th character. A
// text that is still blank takes the line as it is, so blank lines before the first non-blank
// one are dropped while later ones stay as empty lines. Characters, not bytes, are counted.
// What was cut is counted, so that the user can be told.
class TImportText {
public:
  // Adds one line of the file, as its bytes without the line end. droppedText: the reader
  // already read past more of this line that held anything but blanks.
  void AddLine(std::string_view bytes, bool droppedText = false);

  // True when no further line can change the text: it holds its 32000 characters and does not
  // end in a blank (a blank end would be dropped by the next join, making room again).
  [[nodiscard]] bool IsFull() const;
  // Tells that the file went on after the text was full: what followed was cut.
  void MarkMoreAfterFull() { textCut_ = true; }

  // The source as it is handed over: UTF-8, without trailing blanks.
  [[nodiscard]] std::string Text() const;
  // Characters of Text().
  [[nodiscard]] std::size_t Characters() const;
  // Lines that lost anything but blanks after their 255th character.
  [[nodiscard]] std::size_t LinesCut() const { return linesCut_; }
  // Whether anything but blanks did not fit in the 32000 characters.
  [[nodiscard]] bool TextCut() const { return textCut_; }
  // Whether the text holds anything but blanks.
  [[nodiscard]] bool HasText() const { return !blank_; }
  [[nodiscard]] std::size_t LinesRead() const { return linesRead_; }

private:
  void DropTrailingBlanks();

  std::string text_;  // valid UTF-8
  std::size_t chars_ = 0;
  std::size_t linesRead_ = 0;
  std::size_t linesCut_ = 0;
  bool textCut_ = false;
  bool blank_ = true;
};

// The words that tell the user what an import cut, or an empty string when it cut nothing.
[[nodiscard]] std::string ImportCutNotice(const TImportText& text);

}  // namespace zyn
