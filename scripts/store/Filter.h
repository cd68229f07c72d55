// Filter expressions of the views: a parser and evaluator for the boolean expressions the
// windows set (INSTRING, UPPER, CLIP, comparisons, AND, OR, NOT, parentheses, string and number
// literals) over the SCR: fields of a row and names bound by the window (GLO: variables).
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "scripts/store/Records.h"

namespace zyn {

// A value in an expression: a number or a string.
struct TFilterValue {
  bool isNumber = false;
  double number = 0;
  std::string text;

  static TFilterValue Number(double n) { return {true, n, {}}; }
  static TFilterValue Text(std::string s) { return {false, 0, std::move(s)}; }
};

// Names a window binds for its filters. Names are matched without regard to case. The getter
// is called whenever a row is tested, so a filter always sees the variable's current value; a
// view read on a worker thread should bind copies instead of the UI thread's variables.
class TFilterBindings {
public:
  void Bind(std::string name, std::function<TFilterValue()> getter);
  [[nodiscard]] bool IsBound(std::string_view name) const;
  [[nodiscard]] TFilterValue Value(std::string_view name) const;  // blank text when unbound

private:
  std::map<std::string, std::function<TFilterValue()>, std::less<>> getters_;  // upper-case names
};

class TFilterNode;

// A parsed expression. Text comparisons (=, <>, <, >, <=, >=) regard case and ignore trailing
// blanks; when either side is a number both are compared as numbers. INSTRING(sub, text,
// step, start) gives the 1-based position of sub in text or 0; an empty sub is found at start.
class TFilterExpr {
public:
  ~TFilterExpr();
  TFilterExpr(const TFilterExpr&) = delete;
  TFilterExpr& operator=(const TFilterExpr&) = delete;

  // Parses text; the SCR: fields are always known, other names must be bound. On a syntax
  // error or an unknown name returns nullptr and sets error to a short reason.
  [[nodiscard]] static std::unique_ptr<TFilterExpr> Parse(std::string_view text,
                                                          const TFilterBindings* bindings,
                                                          std::string& error);

  [[nodiscard]] bool Matches(const TScriptsRecord& row) const;
  [[nodiscard]] TFilterValue Evaluate(const TScriptsRecord& row) const;

  // When every row the expression accepts must hold a phrase in its source (compared without
  // regard to case), that phrase as it is now; the views use it to ask the text index for
  // candidates first. The exact expression still decides every row.
  [[nodiscard]] std::optional<std::string> RequiredSourcePhrase() const;
  // The same phrase and how the expression compares it: against the source upper-cased
  // (UPPER(SCR:Source)) or against the source as it stands.
  struct TSourceSearch {
    std::string phrase;
    bool upperSource = false;
  };
  [[nodiscard]] std::optional<TSourceSearch> RequiredSourceSearch() const;

  [[nodiscard]] const std::string& Text() const noexcept { return text_; }

private:
  TFilterExpr() = default;
  std::string text_;
  std::unique_ptr<TFilterNode> root_;
  const TFilterBindings* bindings_ = nullptr;
};

}  // namespace zyn
