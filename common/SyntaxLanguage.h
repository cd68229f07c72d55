// One language of the GNU Source-highlight library's definitions, run a line at a time:
// the styles of a line's bytes and the state the next line starts in. Both programs colour
// source text with it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zyn {

// What a piece of source text is, as our style colours it.
enum TZynSyntaxStyle : std::uint8_t {
  ssNormal,
  ssKeyword,
  ssType,
  ssString,
  ssComment,
  ssNumber,
  ssPreprocessor,
  ssSymbol,
  ssFunction,
  ssVariable,
  ssSpecial,
};
inline constexpr int SyntaxStyleCount = ssSpecial + 1;

// Bytes [Start, Start + Length) of a paragraph (0-based) in one style.
struct TZynSyntaxSpan {
  std::int32_t Start = 0;
  std::int32_t Length = 0;
  TZynSyntaxStyle Style = ssNormal;
  friend bool operator==(const TZynSyntaxSpan&, const TZynSyntaxSpan&) = default;
};

// Our one source style: the colour of a style as 0xRRGGBB, darker for a light background
// and lighter for a dark one; 0 where the text keeps its own colour (normal text, symbols).
[[nodiscard]] std::uint32_t SyntaxStyleRgb(TZynSyntaxStyle style, bool dark);

// The library's objects for one language, and the pool of the states met so far: a
// caller keeps only the number of a state (0 is the language's first), since most texts
// know a handful.
class TSyntaxLanguage {
public:
  ~TSyntaxLanguage();
  TSyntaxLanguage(const TSyntaxLanguage&) = delete;
  TSyntaxLanguage& operator=(const TSyntaxLanguage&) = delete;
  TSyntaxLanguage(TSyntaxLanguage&&) = delete;
  TSyntaxLanguage& operator=(TSyntaxLanguage&&) = delete;

  // The language definition for a file's name ("c.lang" for "main.c"), or "" when its
  // extension is not known.
  [[nodiscard]] static std::string ForFile(const std::string& fileName);
  // The language definitions there are, by name, sorted.
  [[nodiscard]] static std::vector<std::string> All();
  // The language of a definition file name, or null when it cannot be read (or is a path).
  [[nodiscard]] static std::unique_ptr<TSyntaxLanguage> Load(const std::string& language);

  // Runs one line from a start state; returns the state at its end and, when spans is
  // given, fills it with spans that cover the line whole.
  [[nodiscard]] std::uint32_t Run(std::uint32_t start, const std::string& text,
                                  std::vector<TZynSyntaxSpan>* spans);

private:
  struct TImpl;
  explicit TSyntaxLanguage(std::unique_ptr<TImpl> impl);
  std::unique_ptr<TImpl> impl_;
};

}  // namespace zyn
