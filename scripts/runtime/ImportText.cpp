// The reading rules of an import: cut lines, dropped blanks, CR LF joins, a bounded text.
#include "scripts/runtime/ImportText.h"

#include "common/TextCodec.h"
#include "common/Translate.h"

namespace zyn {

namespace {

// Gathers lines into one text of limited length, with CR LF between them. AddLine decodes a line,
// cuts it and joins it on, keeping chars_ in step with text_, because the limits count characters
// while the string holds UTF-8 bytes. Blanks at the end of the text stay until the next line
// removes them, and Text and Characters leave them out. What was lost is recorded in linesCut_ and
// textCut_, from which ImportCutNotice makes its sentences.
bool AllBlanks(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

// Groups the digits of n by threes ("32,000").
std::string Grouped(std::size_t n) {
  std::string digits = std::to_string(n);
  // Works from the right so that the positions still to come do not shift: 1234567 becomes
  // 1234,567 and then 1,234,567.
  for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  return digits;
}

}  // namespace

// A blank is one byte and one character, so both counts fall by one together.
void TImportText::DropTrailingBlanks() {
  while (!text_.empty() && text_.back() == ' ') {
    text_.pop_back();
    --chars_;
  }
}

void TImportText::AddLine(std::string_view bytes, bool droppedText) {
  ++linesRead_;
  std::string line = DecodeToUtf8(bytes);
  const std::size_t lineEnd = CharToByte(line, kImportLineChars);
  // A line counts as cut only if something other than blanks was lost: 300 characters that are all
  // blank from the 256th on do not count.
  if (droppedText || !AllBlanks(std::string_view(line).substr(lineEnd))) ++linesCut_;
  line.resize(lineEnd);
  const std::size_t lineChars = CharCount(line);

  // While only blanks have come, the next line replaces the text without a CR LF, so blank lines
  // at the start of a file leave no trace.
  if (blank_) {
    // A blank text takes the line whole; trailing blanks of a blank line change nothing.
    text_ = std::move(line);
    chars_ = lineChars;
    blank_ = AllBlanks(text_);
    if (blank_) {
      text_.clear();
      chars_ = 0;
    }
    return;
  }
  DropTrailingBlanks();
  std::string joined = "\r\n" + line;
  std::size_t joinedChars = lineChars + 2;
  // chars_ never passes the limit, so this unsigned subtraction cannot wrap.
  const std::size_t room = kImportTextChars - chars_;
  if (joinedChars > room) {
    // With room for 10 and a line of 20, joined has 22 characters, of which the CR LF and the
    // first 8 of the line are kept. CharToByte keeps the cut between characters.
    const std::size_t keep = CharToByte(joined, room);
    // CR and LF are not blanks here, so losing just the line break also marks the text as cut.
    if (!AllBlanks(std::string_view(joined).substr(keep))) textCut_ = true;
    joined.resize(keep);
    joinedChars = room;
  }
  text_ += joined;
  chars_ += joinedChars;
}

bool TImportText::IsFull() const {
  // A text at the limit that ends in a blank is not full, since the next AddLine would drop that
  // blank and gain room.
  return chars_ >= kImportTextChars && !text_.empty() && text_.back() != ' ';
}

std::string TImportText::Text() const {
  std::string_view text = text_;
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
}

std::size_t TImportText::Characters() const {
  std::size_t chars = chars_;
  for (auto it = text_.rbegin(); it != text_.rend() && *it == ' '; ++it) --chars;
  return chars;
}

std::string ImportCutNotice(const TImportText& text) {
  std::string notice;
  if (text.LinesCut() == 1) {
    notice = Translate("ImportText",
                       "1 line of the file was longer than 255 characters and was cut there.");
  } else if (text.LinesCut() > 1) {
    notice = FillNumbered(
        Translate("ImportText",
                  "%1 lines of the file were longer than 255 characters and were cut there."),
        {Grouped(text.LinesCut())});
  }
  // Both notices can apply and are then joined by a space; with nothing cut the result is empty.
  if (text.TextCut()) {
    if (!notice.empty()) notice += ' ';
    notice += FillNumbered(Translate("ImportText",
                                     "The file holds more than a source can take "
                                     "in: only its first %1 characters were "
                                     "imported."),
                           {Grouped(text.Characters())});
  }
  return notice;
}

}  // namespace zyn
