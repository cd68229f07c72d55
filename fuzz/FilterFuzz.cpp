// Filter expressions: an expression is refused with a reason or evaluates on every row; the
// negation of an accepted expression evaluates to the opposite on every row; and the phrase
// the text search asks the index for is in the source of every row the expression keeps.
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "scripts/store/Collation.h"
#include "scripts/store/Filter.h"

using namespace zyn;
using zyn::fuzz::Check;

namespace {

std::vector<TScriptsRecord> Rows(std::string_view tail) {
  std::vector<TScriptsRecord> rows(3);
  rows[0].Name = "Backup";
  rows[0].Description = "Nightly  ";
  rows[0].Revision = 1002003;
  rows[0].Date = 80000;
  rows[0].Script_Type = "Batch";
  rows[0].Extension = "BAT";
  rows[0].Source = "x\r\nPROCEDURE DoSomething;";
  rows[1].Name = "caf\xc3\xa9";
  rows[1].Source = "caf\xc3\xa9 PROC\xc3\x89\x44URE \xe2\x82\xac 1.5";
  rows[2].Name = std::string(tail.substr(0, 32));
  rows[2].Source = std::string(tail);  // the bytes after the expression, as a row of their own
  rows[2].Revision = -7;
  return rows;
}

bool RefusedForSize(const std::string& error) {
  return error.find("too deeply") != std::string::npos ||
         error.find("too long") != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  const std::string_view input = zyn::fuzz::AsText(data, size);
  // The expression is the text before the first line feed; the rest is a row's source.
  const std::size_t nl = input.find('\n');
  const std::string_view text = input.substr(0, nl);
  const std::string_view tail = nl == std::string_view::npos ? "" : input.substr(nl + 1);

  TFilterBindings bindings;
  bindings.Bind("GLO:NAME", [] { return TFilterValue::Text("Backup   "); });
  bindings.Bind("GLO:SearchText", [] { return TFilterValue::Text("procedure "); });
  bindings.Bind("GLO:REVISION", [] { return TFilterValue::Number(1002003); });

  std::string error;
  const auto expr = TFilterExpr::Parse(text, &bindings, error);
  if (!expr) {
    Check(!error.empty(), "a refused expression says why", input);
    return 0;
  }
  const auto negated = TFilterExpr::Parse("NOT (" + std::string(text) + ")", &bindings, error);
  Check(negated || RefusedForSize(error), "the negation of an expression parses", input, error);
  const auto phrase = expr->RequiredSourcePhrase();
  for (const TScriptsRecord& row : Rows(tail)) {
    const bool matches = expr->Matches(row);
    Check(matches == expr->Matches(row), "evaluation is repeatable", input);
    if (negated) Check(negated->Matches(row) != matches, "NOT gives the opposite", input);
    if (matches && phrase) {
      Check(UpperText(row.Source).find(UpperText(*phrase)) != std::string::npos,
            "a kept row holds the phrase the index is asked for", input, *phrase);
    }
  }
  return 0;
}
