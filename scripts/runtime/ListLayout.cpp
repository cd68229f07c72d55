// List layout strings: parse, write back, apply a stored one, and show values by picture.
#include "scripts/runtime/ListLayout.h"

#include "common/Ascii.h"
#include "common/TextCodec.h"
#include "scripts/runtime/Dates.h"
#include "scripts/runtime/Revisions.h"

namespace zyn {

namespace {

// Turns a layout string into columns and back. Parsing is one pass from left to right, in which
// each step moves a shared position past what it took. A column is a width, an optional alignment
// and indent, then modifiers and header up to the picture between @ signs, which ends it. The
// first failure leaves its reason in why_ and ends the parse, so a caller gets all columns or
// none. Pictures also decide whether a stored layout fits the designed one and how a value is
// shown.
bool IsAlign(char c) {
  return c == 'L' || c == 'R' || c == 'C' || c == 'D';
}

// Good for one Parse, as pos_ is not set back. t_ is only a view, so the text must outlive the
// parser.
class TLayoutParser {
public:
  explicit TLayoutParser(std::string_view text) : t_(text) {}

  std::optional<TListLayout> Parse(std::string* error) {
    TListLayout layout;
    while (pos_ < t_.size()) {
      TListColumn col;
      if (!Column(col)) {
        // pos_ counts from 0, the message from 1. It tells where reading stopped, which for an
        // unclosed header is its opening ~.
        if (error) *error = why_ + " at position " + std::to_string(pos_ + 1);
        return std::nullopt;
      }
      layout.columns.push_back(std::move(col));
    }
    if (layout.columns.empty()) {
      if (error) *error = "no columns";
      return std::nullopt;
    }
    return layout;
  }

private:
  std::optional<int> Number() {
    const std::size_t start = pos_;
    long v = 0;
    while (pos_ < t_.size() && IsAsciiDigit(t_[pos_])) {
      v = v * 10 + (t_[pos_++] - '0');
      // Tested after each digit, so v never gets beyond 1000009 and cannot overflow even a 32-bit
      // long. 100000 itself still passes.
      if (v > 100000) return std::nullopt;
    }
    if (pos_ == start) return std::nullopt;
    return static_cast<int>(v);
  }

  // "(n)" if it stands here.
  bool Indent(std::optional<int>& out) {
    // A missing indent is no failure: out stays empty. Only an opened bracket without a proper
    // number and a closing bracket returns false.
    if (pos_ >= t_.size() || t_[pos_] != '(') return true;
    ++pos_;
    const bool negative = pos_ < t_.size() && t_[pos_] == '-';
    if (negative) ++pos_;
    auto n = Number();
    if (!n || pos_ >= t_.size() || t_[pos_] != ')') {
      why_ = "a bad indent";
      return false;
    }
    ++pos_;
    out = negative ? -*n : *n;
    return true;
  }

  bool Column(TListColumn& col) {
    auto width = Number();
    if (!width) {
      why_ = "a column width is missing";
      return false;
    }
    col.width = *width;
    if (pos_ < t_.size() && IsAlign(t_[pos_])) {
      col.align = t_[pos_++];
      if (!Indent(col.indent)) return false;
    }
    // Divider, resizable mark, header and unknown modifiers may come in any order. A second header
    // replaces the text of the first, which FormatListLayout relies on.
    while (pos_ < t_.size() && t_[pos_] != '@') {
      const char c = t_[pos_];
      if (c == '|') {
        col.divider = true;
        ++pos_;
      } else if (c == 'M') {
        col.resizable = true;
        ++pos_;
      } else if (c == '~') {
        const auto close = t_.find('~', pos_ + 1);
        if (close == std::string_view::npos) {
          why_ = "a header has no closing ~";
          return false;
        }
        col.header = std::string(t_.substr(pos_ + 1, close - pos_ - 1));
        pos_ = close + 1;
        // Only a letter straight after the closing ~ belongs to the header. The same letter
        // elsewhere among the modifiers goes into other.
        if (pos_ < t_.size() && IsAlign(t_[pos_])) {
          col.headerAlign = t_[pos_++];
          if (!Indent(col.headerIndent)) return false;
        }
      } else if (c == '(') {
        // The argument of a modifier we keep without knowing it.
        const auto close = t_.find(')', pos_);
        if (close == std::string_view::npos) {
          why_ = "a '(' has no ')'";
          return false;
        }
        col.other += std::string(t_.substr(pos_, close - pos_ + 1));
        // A digit outside brackets is taken as the start of the next column's width, so this
        // column has ended without a picture.
        pos_ = close + 1;
      } else if (IsAsciiDigit(c)) {
        why_ = "a column has no picture";
        return false;
      } else {
        col.other += c;
        ++pos_;
      }
    }
    if (pos_ >= t_.size()) {
      why_ = "a column has no picture";
      return false;
    }
    const auto close = t_.find('@', pos_ + 1);
    if (close == std::string_view::npos) {
      why_ = "a picture has no closing @";
      return false;
    }
    col.picture = std::string(t_.substr(pos_ + 1, close - pos_ - 1));
    pos_ = close + 1;
    return true;
  }

  std::string_view t_;
  std::size_t pos_ = 0;
  std::string why_;
};

}  // namespace

std::optional<TListLayout> ParseListLayout(std::string_view text, std::string* error) {
  return TLayoutParser(text).Parse(error);
}

std::string FormatListLayout(const TListLayout& layout) {
  std::string out;
  for (const auto& c : layout.columns) {
    out += std::to_string(c.width);
    // Written even if the parsed text had no letter: "20@s4@" comes back as "20L~~@s4@", which is
    // another string but parses to an equal column.
    out += c.align;
    if (c.indent) out += "(" + std::to_string(*c.indent) + ")";
    if (c.divider) out += '|';
    if (c.resizable) out += 'M';
    // The kept modifiers go before the header: after it, a leading alignment letter or "(...)"
    // would read as the header's alignment or indent. Straight after the column's alignment a
    // "(...)" would read as its indent, so an empty header (which the real one replaces)
    // stands between them.
    if (c.other.starts_with('(') && !c.indent && !c.divider && !c.resizable) out += "~~";
    // With width 20, alignment L, other "(5)", header A and picture s4, the result is
    // "20L~~(5)~A~@s4@".
    out += c.other;
    out += "~" + c.header + "~";
    if (c.headerAlign) {
      out += *c.headerAlign;
      if (c.headerIndent) out += "(" + std::to_string(*c.headerIndent) + ")";
    }
    out += "@" + c.picture + "@";
  }
  return out;
}

TListLayout ApplyStoredLayout(const TListLayout& designed, std::string_view stored) {
  auto parsed = ParseListLayout(stored);
  // The count has to be compared first, because the loop below indexes both lists up to the
  // designed count.
  if (!parsed || parsed->columns.size() != designed.columns.size()) return designed;
  for (std::size_t i = 0; i < designed.columns.size(); ++i) {
    if (parsed->columns[i].picture != designed.columns[i].picture) return designed;
  }
  return *parsed;
}

std::string FormatByPicture(std::string_view picture, std::string_view text, long long number) {
  // The picture decides which argument is used: number for these two, narrowed to 32 bits, and
  // text for the others.
  if (picture == "N_12.") return FormatRevision(static_cast<std::int32_t>(number));
  if (picture == "D2") return FormatDate(static_cast<std::int32_t>(number));
  if (!picture.empty() && (picture[0] == 's' || picture[0] == 'S')) {
    std::size_t width = 0;
    for (char c : picture.substr(1)) {
      if (!IsAsciiDigit(c)) break;
      width = width * 10 + static_cast<std::size_t>(c - '0');
    }
    // The width counts characters while substr counts bytes, so CharToByte turns one into the
    // other. For "s32" the loop gives 3, then 32.
    return std::string(text.substr(0, CharToByte(text, width)));
  }
  return std::string(text);
}

}  // namespace zyn
