// List layout strings: per column the width, alignment and indent, divider, resizable mark,
// header text and alignment and display picture, e.g.
// "133L(2)|M~Name~@s32@49R(2)|M~Revision~C(0)@N_12.@". Parsed, changed (widths) and written
// back in the same notation.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zyn {

struct TListColumn {
  int width = 0;
  char align = 'L';                 // 'L', 'R', 'C' or 'D'
  std::optional<int> indent;        // the "(2)" after the alignment
  bool divider = false;             // "|"
  bool resizable = false;           // "M"
  std::string header;               // between "~"
  std::optional<char> headerAlign;  // "C(0)" after the header
  std::optional<int> headerIndent;
  std::string picture;  // between "@", e.g. "s32", "N_12.", "D2"
  std::string other;    // modifiers this notation has and we do not use, kept in order

  friend bool operator==(const TListColumn&, const TListColumn&) = default;
};

struct TListLayout {
  std::vector<TListColumn> columns;
  friend bool operator==(const TListLayout&, const TListLayout&) = default;
};

// std::nullopt when text is not a layout string (error then says where and why).
[[nodiscard]] std::optional<TListLayout> ParseListLayout(std::string_view text,
                                                         std::string* error = nullptr);
// The layout in the same notation; ParseListLayout(FormatListLayout(x)) == x.
[[nodiscard]] std::string FormatListLayout(const TListLayout& layout);

// The layout a window shows: the stored one when it parses and has the designed columns
// (same count, same pictures, in order), else the designed one.
[[nodiscard]] TListLayout ApplyStoredLayout(const TListLayout& designed, std::string_view stored);

// Designed layouts of the script-list windows and of the two type lists.
inline constexpr const char* kBrowseScriptsLayout =
    "133L(2)|M~Name~@s32@92L(2)|M~Description~@s60@49R(2)|M~Revision~C(0)@N_12.@47R(2)|M~Date~C(0)@"
    "D2@85L(2)|M~Script Type~@s20@40L(2)|M~Extension~@s4@400L(2)|M~Source Header~@s15@";
inline constexpr const char* kLocateScriptLayout =
    "133L(2)|M~Name~@s32@95L(2)|M~Description~@s60@50R(2)|M~Revision~C(0)@N_12.@47R(2)|M~Date~C(0)@"
    "D2@80L(2)|M~Script Type~@s20@40L(2)|M~Extension~@s4@400L(2)|M~Source Header~@s15@";
inline constexpr const char* kSearchForTextLayout =
    "133L(2)|M~Name~@s32@80L(2)|M~Description~@s60@50R(2)|M~Revision~C(0)@N_12.@47R(2)|M~Date~C(0)@"
    "D2@80L(2)|M~Script Type~@s20@40L(2)|M~Extension~@s4@400L(2)|M~Source Header~@s15@";
inline constexpr const char* kImpExportLayout =
    "135L(2)|M~Name~@s32@114L(2)|M~Description~@s60@49R(2)|M~Revision~C(0)@N_12.@49R(2)|M~Date~C(0)"
    "@D2@80L(2)|M~Script Type~@s20@40L(2)|M~Extension~@s4@400L(2)|M~Source Header~@s15@";
inline constexpr const char* kBrowseTypesLayout =
    "80L(2)|M~Script Type~L(2)@s20@60L(2)|M~File Extension~L(2)@s4@";
inline constexpr const char* kSelectTypesLayout =
    "101L(2)|M~Script Type~@s20@60L(2)|M~File Extension~@s4@";

// Formats a field value for a column picture: "s<n>" the first n characters, "N_12." the
// grouped revision, "D2" the mm/dd/yyyy date; other pictures show the text as it is.
[[nodiscard]] std::string FormatByPicture(std::string_view picture, std::string_view text,
                                          long long number);

}  // namespace zyn
