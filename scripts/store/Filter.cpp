// The filter expression language of the views: a recursive-descent parser into a small tree
// and its evaluator over one row.
#include "scripts/store/Filter.h"

#include <cmath>
#include <vector>

#include "common/Ascii.h"
#include "common/TextCodec.h"
#include "scripts/store/Collation.h"

namespace zyn {

namespace {

// Turns filter text into a tree and evaluates that tree against one row at a time. TParser
// descends from OR through AND, NOT, comparison and & down to single operands, and a level that
// fails returns null, so the first recorded error ends the parse. TFilterExpr then owns the tree,
// and Eval walks it for each row. Bound names are checked while parsing but read through their
// getters during evaluation, so the bindings object must outlive the expression. FindSourceSearch
// inspects the finished tree for a phrase the source must hold.
enum TField : int {
  fdNone = -1,
  fdName,
  fdDescription,
  fdRevision,
  fdDate,
  fdScriptType,
  fdExtension,
  fdSource
};

struct TFieldName {
  const char* name;
  TField field;
};

// Spelled in upper case because ParsePrimary upper-cases a name before comparing. This table is
// searched before the window's bindings, so a binding under one of these names is not reached.
const TFieldName kFields[] = {
    {"SCR:NAME", fdName},     {"SCR:DESCRIPTION", fdDescription}, {"SCR:REVISION", fdRevision},
    {"SCR:DATE", fdDate},     {"SCR:SCRIPT_TYPE", fdScriptType},  {"SCR:EXTENSION", fdExtension},
    {"SCR:SOURCE", fdSource},
};

// The colon belongs to a name, so SCR:NAME is read as one word.
bool IsNameChar(char c) {
  return IsAsciiAlnum(c) || c == '_' || c == ':';
}

// A text as a number reads the number it starts with, 0 when it starts with none.
double ToNumber(const TFilterValue& v) {
  return v.isNumber ? v.number : ParseAsciiDoublePrefix(ClipText(v.text));
}

std::string ToText(const TFilterValue& v) {
  if (!v.isNumber) return v.text;
  // A whole number prints without decimals, so 5.0 becomes "5". The size limit keeps the cast
  // within long long; infinity and NaN fail this test and go to the fixed format.
  if (v.number == std::floor(v.number) && std::fabs(v.number) < 1e15) {
    return std::to_string(static_cast<long long>(v.number));
  }
  return FormatAsciiFixed(v.number);
}

// A value that is no longer needed hands its text on instead of copying it: a source is up
// to 64,000 characters, and a search tests every row's.
std::string ToText(TFilterValue&& v) {
  if (!v.isNumber) return std::move(v.text);
  return ToText(static_cast<const TFilterValue&>(v));
}

bool IsTrue(const TFilterValue& v) {
  // A text is true when anything but blanks is in it, so the text "0" is true while the number 0
  // is false.
  return v.isNumber ? v.number != 0 : !ClipText(v.text).empty();
}

// The most terms an expression may have: far more than any filter a window or a user writes,
// and few enough that testing a row stays quick.
constexpr int kMaxTerms = 10000;
// How deeply parentheses, NOT and function calls may nest.
constexpr int kMaxDepth = 200;

// A step or start of INSTRING as a count: below 1 (and not a number) is 1; a value beyond
// any text's length is held at 2^53, where positions still add up without overflow.
long long ToCount(double d) {
  constexpr double kMaxCount = 9007199254740992.0;
  // Written as a negation so that NaN, which fails every comparison, also becomes 1. Fractions are
  // cut: 2.7 counts as 2.
  if (!(d >= 1)) return 1;
  if (d >= kMaxCount) return static_cast<long long>(kMaxCount);
  return static_cast<long long>(d);
}

// 1-based character position of sub in text, trying start, start+step, ...; 0 when absent.
double InString(std::string_view sub, std::string_view text, long long step, long long start) {
  // The text is not looked at here, so an empty sub with start 9 gives 9 even in a text of two
  // characters.
  if (sub.empty()) return static_cast<double>(start);
  if (step == 1) {
    const std::size_t from = CharToByte(text, static_cast<std::size_t>(start - 1));
    for (std::size_t at = text.find(sub, from); at != std::string_view::npos;
         at = text.find(sub, at + 1)) {
      // The search runs over bytes, so a hit may begin inside a multi-byte character; such a hit
      // is passed over and the search goes on one byte later. The byte offset is turned back into
      // a character position: with a two-byte letter before "ab", "b" is found at byte 3, two
      // characters precede it, and the result is 3.
      if (IsCharBoundary(text, at)) return static_cast<double>(CharCount(text.substr(0, at)) + 1);
    }
    return 0;
  }
  // For wider steps index counts characters and at counts bytes, and both must advance together.
  // With step 2 and start 1 in "abcd", positions 1 and 3 are tried: "c" gives 3, while "b" is
  // stepped over and gives 0.
  auto index = static_cast<std::size_t>(start - 1);
  for (std::size_t at = CharToByte(text, index); at < text.size();) {
    if (text.substr(at).starts_with(sub)) return static_cast<double>(index + 1);
    for (long long k = 0; k < step && at < text.size(); ++k) at += CharLength(text, at);
    index += static_cast<std::size_t>(step);
  }
  return 0;
}

}  // namespace

// One node of a parsed expression. AND, OR and & hold all the terms of a chain side by side,
// so that a long chain makes a wide tree rather than a deep one.
class TFilterNode {
public:
  enum TKind : unsigned char {
    nkLiteral,
    nkField,
    nkBound,
    nkAnd,
    nkOr,
    nkNot,
    nkCompare,
    nkConcat,
    nkInString,
    nkUpper,
    nkClip
  };
  // The kind decides which other members count: literal for nkLiteral, field for nkField, name for
  // nkBound, op for nkCompare. The operator and function kinds keep their operands in kids, in
  // written order.
  TKind kind = nkLiteral;
  TFilterValue literal;
  TField field = fdNone;
  std::string name;  // bound name, upper case
  std::string op;    // comparison operator
  std::vector<std::unique_ptr<TFilterNode>> kids;

  TFilterValue Eval(const TScriptsRecord& row, const TFilterBindings* b) const {
    switch (kind) {
      case nkLiteral: return literal;
      case nkField: return FieldValue(row);
      case nkBound: return b ? b->Value(name) : TFilterValue::Text("");
      case nkAnd:
        // Stops at the first term that is not true, so later terms are not evaluated and their
        // getters not called. The result is 1 or 0, not the value of a term.
        for (const auto& k : kids) {
          if (!IsTrue(k->Eval(row, b))) return TFilterValue::Number(0);
        }
        return TFilterValue::Number(1);
      case nkOr:
        for (const auto& k : kids) {
          if (IsTrue(k->Eval(row, b))) return TFilterValue::Number(1);
        }
        return TFilterValue::Number(0);
      case nkNot: return TFilterValue::Number(!IsTrue(kids[0]->Eval(row, b)));
      case nkConcat: {
        std::string text;
        for (const auto& k : kids) text += ToText(k->Eval(row, b));
        return TFilterValue::Text(std::move(text));
      }
      case nkUpper: {
        // UPPER(SCR:Source) folds the row's own text instead of a copy of it.
        if (const std::string* text = kids[0]->FieldText(row))
          return TFilterValue::Text(UpperText(*text));
        return TFilterValue::Text(UpperText(ToText(kids[0]->Eval(row, b))));
      }
      case nkClip: return TFilterValue::Text(std::string(ClipText(ToText(kids[0]->Eval(row, b)))));
      case nkInString: {
        const std::string sub = ToText(kids[0]->Eval(row, b));
        const std::string text = ToText(kids[1]->Eval(row, b));
        // An omitted step or start counts as 1. ParseCall has already ensured two to four
        // arguments, so the first two need no check.
        const long long step = kids.size() > 2 ? ToCount(ToNumber(kids[2]->Eval(row, b))) : 1;
        const long long start = kids.size() > 3 ? ToCount(ToNumber(kids[3]->Eval(row, b))) : 1;
        return TFilterValue::Number(InString(sub, text, step, start));
      }
      case nkCompare:
        return TFilterValue::Number(Compare(kids[0]->Eval(row, b), kids[1]->Eval(row, b)));
    }
    return TFilterValue::Number(0);
  }

  // A bound name does not count as using the row: its getter receives no row.
  [[nodiscard]] bool UsesRow() const {
    if (kind == nkField) return true;
    for (const auto& k : kids) {
      if (k->UsesRow()) return true;
    }
    return false;
  }

  // The row's text when this node is a text field, else nullptr.
  [[nodiscard]] const std::string* FieldText(const TScriptsRecord& row) const {
    if (kind != nkField) return nullptr;
    switch (field) {
      case fdName: return &row.Name;
      case fdDescription: return &row.Description;
      case fdScriptType: return &row.Script_Type;
      case fdExtension: return &row.Extension;
      case fdSource: return &row.Source;
      // Revision and date are numbers and have no text to point to; nkUpper then takes the general
      // path through Eval.
      case fdRevision:
      case fdDate:
      case fdNone: break;
    }
    return nullptr;
  }

private:
  TFilterValue FieldValue(const TScriptsRecord& row) const {
    switch (field) {
      case fdName: return TFilterValue::Text(row.Name);
      case fdDescription: return TFilterValue::Text(row.Description);
      case fdRevision: return TFilterValue::Number(row.Revision);
      case fdDate: return TFilterValue::Number(row.Date);
      case fdScriptType: return TFilterValue::Text(row.Script_Type);
      case fdExtension: return TFilterValue::Text(row.Extension);
      case fdSource: return TFilterValue::Text(row.Source);
      case fdNone: break;
    }
    return TFilterValue::Text("");
  }

  // Two texts compare byte by byte after clipping, so '10' is less than '9' and 'B' less than 'a'.
  // If one side is a number the other is read as one too, so 10 against '9' is greater.
  bool Compare(const TFilterValue& a, const TFilterValue& b) const {
    int c = 0;
    if (!a.isNumber && !b.isNumber) {
      const std::string_view x = ClipText(a.text), y = ClipText(b.text);
      c = x < y ? -1 : (x == y ? 0 : 1);
    } else {
      const double x = ToNumber(a), y = ToNumber(b);
      c = x < y ? -1 : (x == y ? 0 : 1);
    }
    if (op == "=") return c == 0;
    if (op == "<>") return c != 0;
    if (op == "<") return c < 0;
    if (op == ">") return c > 0;
    if (op == "<=") return c <= 0;
    // ParseCompare stores just six spellings of the operators, so this is the one left.
    return c >= 0;  // ">="
  }
};

namespace {

// Reads the text once from left to right: pos_ is never moved back, so each choice is made from
// the characters at hand. text_ is a view, and the caller's text must live as long as the parser.
class TParser {
public:
  TParser(std::string_view text, const TFilterBindings* bindings)
      : text_(text), bindings_(bindings) {}

  std::unique_ptr<TFilterNode> ParseAll(std::string& error) {
    auto node = ParseOr();
    SkipBlanks();
    // A complete expression followed by more text is an error: "1 = 1 )" stops at the parenthesis,
    // offset 6, and reports position 7. Positions count bytes from 1.
    if (node && pos_ < text_.size())
      Fail("unexpected text at position " + std::to_string(pos_ + 1));
    if (!error_.empty()) {
      error = error_;
      return nullptr;
    }
    return node;
  }

private:
  using TNode = std::unique_ptr<TFilterNode>;

  void Fail(std::string why) {
    // Keeps the first reason, which is the one nearest the cause.
    if (error_.empty()) error_ = std::move(why);
  }

  void SkipBlanks() {
    while (pos_ < text_.size() && IsAsciiSpace(text_[pos_])) ++pos_;
  }

  // Takes a keyword (AND, OR, NOT) when it stands here as a whole word.
  bool TakeWord(std::string_view word) {
    SkipBlanks();
    if (text_.size() - pos_ < word.size()) return false;
    if (AsciiUpper(text_.substr(pos_, word.size())) != word) return false;
    // Without this check a name such as ORDER would be taken for OR followed by DER.
    if (pos_ + word.size() < text_.size() && IsNameChar(text_[pos_ + word.size()])) return false;
    pos_ += word.size();
    return true;
  }

  bool TakeChar(char c) {
    SkipBlanks();
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }

  // A new node, or nullptr (and the error) when the expression has too many terms.
  TNode NewNode(TFilterNode::TKind kind = TFilterNode::nkLiteral) {
    // Operator and function nodes count as well as operands: "1 = 1" uses three terms.
    if (++terms_ > kMaxTerms) {
      Fail("the expression is too long: more than " + std::to_string(kMaxTerms) + " terms");
      return nullptr;
    }
    auto n = std::make_unique<TFilterNode>();
    n->kind = kind;
    return n;
  }

  TNode Make(TFilterNode::TKind kind, TNode a, TNode b = nullptr) {
    TNode n = NewNode(kind);
    if (!n) return nullptr;
    n->kids.push_back(std::move(a));
    if (b) n->kids.push_back(std::move(b));
    return n;
  }

  // left followed by right in a chain of one operator: a term more for a chain node.
  TNode Chain(TFilterNode::TKind kind, TNode left, TNode right) {
    // For a OR b OR c the first OR makes a node of a and b, and the second adds c to it. The depth
    // limit does not count chain links, so this flattening is what keeps Eval's recursion shallow
    // on a long chain. A group in parentheses on the right stays a node of its own, with the same
    // result.
    if (left->kind != kind) return Make(kind, std::move(left), std::move(right));
    left->kids.push_back(std::move(right));
    return left;
  }

  // OR binds loosest: a OR b AND c is read as a OR (b AND c).
  TNode ParseOr() {
    TNode left = ParseAnd();
    while (left && TakeWord("OR")) {
      TNode right = ParseAnd();
      if (!right) return nullptr;
      left = Chain(TFilterNode::nkOr, std::move(left), std::move(right));
    }
    return left;
  }

  TNode ParseAnd() {
    TNode left = ParseNot();
    while (left && TakeWord("AND")) {
      TNode right = ParseNot();
      if (!right) return nullptr;
      left = Chain(TFilterNode::nkAnd, std::move(left), std::move(right));
    }
    return left;
  }

  // NOT binds tighter than AND but looser than a comparison, so NOT a = b negates the whole
  // comparison.
  TNode ParseNot() {
    // Every parenthesis, function argument and NOT passes through here again, so this one counter
    // bounds the parser's whole recursion. "((1))" reaches depth 3. The early return leaves the
    // counter raised, which has no effect because the null result ends the parse.
    if (++depth_ > kMaxDepth) {
      Fail("the expression is nested too deeply");
      return nullptr;
    }
    TNode result;
    if (TakeWord("NOT")) {
      if (TNode inner = ParseNot()) result = Make(TFilterNode::nkNot, std::move(inner));
    } else {
      result = ParseCompare();
    }
    --depth_;
    return result;
  }

  // Takes at most one comparison: in a = b = c the second "=" is left over and ParseAll rejects
  // it. Without an operator the operand itself is the result.
  TNode ParseCompare() {
    TNode left = ParseConcat();
    if (!left) return nullptr;
    SkipBlanks();
    // The two-character operators must come first; otherwise "<=" would be taken as "<" and the
    // "=" would be met where an operand is expected.
    static const char* const ops[] = {"<>", "~=", "<=", ">=", "=<", "=>", "=", "<", ">"};
    for (const char* op : ops) {
      const std::string_view o(op);
      if (text_.substr(pos_, o.size()) == o) {
        pos_ += o.size();
        TNode right = ParseConcat();
        if (!right) return nullptr;
        auto n = Make(TFilterNode::nkCompare, std::move(left), std::move(right));
        if (!n) return nullptr;
        // The alternative spellings ~=, =< and => are stored as <>, <= and >=, the forms Compare
        // tests for.
        n->op = o == "~=" ? "<>" : (o == "=<" ? "<=" : (o == "=>" ? ">=" : std::string(o)));
        return n;
      }
    }
    return left;
  }

  // Joining binds tighter than comparing, so 'a' & 'b' = 'ab' compares the joined text and is
  // true.
  TNode ParseConcat() {
    TNode left = ParsePrimary();
    while (left && TakeChar('&')) {
      TNode right = ParsePrimary();
      if (!right) return nullptr;
      left = Chain(TFilterNode::nkConcat, std::move(left), std::move(right));
    }
    return left;
  }

  // Expects pos_ on the opening quote. The other kind of quote is an ordinary character inside, so
  // 'it''s' and "it's" give the same text.
  TNode ParseString(char quote) {
    std::string value;
    ++pos_;
    for (;;) {
      if (pos_ >= text_.size()) {
        Fail("a string has no closing quote");
        return nullptr;
      }
      const char c = text_[pos_++];
      if (c == quote) {
        if (pos_ < text_.size() && text_[pos_] == quote) {  // a doubled quote stands for one
          value += quote;
          ++pos_;
          continue;
        }
        break;
      }
      value += c;
    }
    auto n = NewNode();
    if (!n) return nullptr;
    n->literal = TFilterValue::Text(std::move(value));
    return n;
  }

  TNode ParseNumber() {
    const std::size_t start = pos_;
    // A sign is accepted only in front of an operand; there is no arithmetic, so in "5-3" the "-3"
    // is left over as unexpected text.
    if (text_[pos_] == '-' || text_[pos_] == '+') ++pos_;
    while (pos_ < text_.size() && (IsAsciiDigit(text_[pos_]) || text_[pos_] == '.')) ++pos_;
    const std::optional<double> d = ParseAsciiDouble(text_.substr(start, pos_ - start));
    if (!d) {
      Fail("a number is malformed at position " + std::to_string(start + 1));
      return nullptr;
    }
    auto n = NewNode();
    if (!n) return nullptr;
    n->literal = TFilterValue::Number(*d);
    return n;
  }

  // Runs after the opening parenthesis has been taken, with fn in upper case. Each argument is a
  // full expression. They are parsed before the name is checked, so an error inside them is
  // reported ahead of an unknown function.
  TNode ParseCall(const std::string& fn) {
    std::vector<TNode> args;
    if (!TakeChar(')')) {
      do {
        TNode a = ParseOr();
        if (!a) return nullptr;
        args.push_back(std::move(a));
      } while (TakeChar(','));
      if (!TakeChar(')')) {
        Fail("a ')' is missing after the arguments of " + fn);
        return nullptr;
      }
    }
    auto n = NewNode();
    if (!n) return nullptr;
    std::size_t minArgs = 1, maxArgs = 1;
    if (fn == "INSTRING") {
      n->kind = TFilterNode::nkInString;
      minArgs = 2;
      maxArgs = 4;
    } else if (fn == "UPPER") {
      n->kind = TFilterNode::nkUpper;
    } else if (fn == "CLIP") {
      n->kind = TFilterNode::nkClip;
    } else {
      Fail("unknown function " + fn);
      return nullptr;
    }
    // Eval indexes the arguments without testing, so it relies on this check. An empty pair of
    // parentheses also fails here, since each function needs at least one argument.
    if (args.size() < minArgs || args.size() > maxArgs) {
      Fail("wrong number of arguments for " + fn);
      return nullptr;
    }
    n->kids = std::move(args);
    return n;
  }

  TNode ParsePrimary() {
    SkipBlanks();
    if (pos_ >= text_.size()) {
      Fail("the expression ends too early");
      return nullptr;
    }
    const char c = text_[pos_];
    if (c == '(') {
      ++pos_;
      TNode inner = ParseOr();
      if (!inner) return nullptr;
      if (!TakeChar(')')) {
        Fail("a ')' is missing");
        return nullptr;
      }
      // Parentheses leave no node of their own; they show only in the shape of the tree.
      return inner;
    }
    if (c == '\'' || c == '"') return ParseString(c);
    if (IsAsciiDigit(c) ||
        ((c == '-' || c == '+') && pos_ + 1 < text_.size() && IsAsciiDigit(text_[pos_ + 1]))) {
      return ParseNumber();
    }
    // Keywords are not set apart here: NOT after a comparison operator, as in 1 = NOT 2, is looked
    // up as an ordinary name.
    if (IsNameChar(c)) {
      const std::size_t start = pos_;
      while (pos_ < text_.size() && IsNameChar(text_[pos_])) ++pos_;
      const std::string name = AsciiUpper(text_.substr(start, pos_ - start));
      // TakeChar skips blanks first, so UPPER (x) is a call as well.
      if (TakeChar('(')) return ParseCall(name);
      auto n = NewNode();
      if (!n) return nullptr;
      for (const auto& f : kFields) {
        if (name == f.name) {
          n->kind = TFilterNode::nkField;
          n->field = f.field;
          return n;
        }
      }
      // Refusing an unbound name here reports a misspelling at once; Value would give blank text
      // for it.
      if (!bindings_ || !bindings_->IsBound(name)) {
        Fail("unknown name " + name);
        return nullptr;
      }
      n->kind = TFilterNode::nkBound;
      n->name = name;
      return n;
    }
    Fail("unexpected character at position " + std::to_string(pos_ + 1));
    return nullptr;
  }

  std::string_view text_;
  const TFilterBindings* bindings_;
  std::size_t pos_ = 0;
  int depth_ = 0;
  int terms_ = 0;
  std::string error_;
};

// Finds INSTRING(needle, UPPER(SCR:Source), 1, 1) where it decides the whole expression
// (alone or as one side of an AND), with a needle that does not depend on the row.
const TFilterNode* FindSourceSearch(const TFilterNode& n) {
  // One side of an AND is enough, because a row must pass all of them; the first suitable one is
  // taken. OR and NOT are not searched, since a row may be accepted there without holding the
  // phrase.
  if (n.kind == TFilterNode::nkAnd) {
    for (const auto& k : n.kids) {
      if (const auto* found = FindSourceSearch(*k)) return found;
    }
    return nullptr;
  }
  if (n.kind != TFilterNode::nkInString || n.kids.size() < 2) return nullptr;
  const TFilterNode& hay = *n.kids[1];
  const bool upperSource = hay.kind == TFilterNode::nkUpper &&
                           hay.kids[0]->kind == TFilterNode::nkField &&
                           hay.kids[0]->field == fdSource;
  const bool plainSource = hay.kind == TFilterNode::nkField && hay.field == fdSource;
  if (!upperSource && !plainSource) return nullptr;
  // A needle taken from the row differs from row to row, so there is no single phrase to give.
  if (n.kids[0]->UsesRow()) return nullptr;
  // An omitted step or start is fine because Eval takes it as 1. Anything but the literal number 1
  // is refused, even a bound name that holds 1 now, since its value may change.
  for (std::size_t i = 2; i < n.kids.size(); ++i) {
    const TFilterNode& k = *n.kids[i];
    if (k.kind != TFilterNode::nkLiteral || !k.literal.isNumber || k.literal.number != 1)
      return nullptr;
  }
  return &n;
}

}  // namespace

void TFilterBindings::Bind(std::string name, std::function<TFilterValue()> getter) {
  // Binding a name again replaces its getter. IsBound and Value upper-case the name in the same
  // way, which is what makes case irrelevant.
  getters_[AsciiUpper(name)] = std::move(getter);
}

bool TFilterBindings::IsBound(std::string_view name) const {
  return getters_.find(AsciiUpper(name)) != getters_.end();
}

TFilterValue TFilterBindings::Value(std::string_view name) const {
  const auto it = getters_.find(AsciiUpper(name));
  return it == getters_.end() ? TFilterValue::Text("") : it->second();
}

// Defined here, where TFilterNode is complete: destroying the unique_ptr to it needs the full
// type, which the header only declares.
TFilterExpr::~TFilterExpr() = default;

std::unique_ptr<TFilterExpr> TFilterExpr::Parse(std::string_view text,
                                                const TFilterBindings* bindings,
                                                std::string& error) {
  error.clear();
  TParser parser(text, bindings);
  auto root = parser.ParseAll(error);
  if (!root) return nullptr;
  // The constructor is private, so std::make_unique could not call it.
  std::unique_ptr<TFilterExpr> expr(new TFilterExpr());
  expr->text_ = std::string(text);
  expr->root_ = std::move(root);
  expr->bindings_ = bindings;
  return expr;
}

TFilterValue TFilterExpr::Evaluate(const TScriptsRecord& row) const {
  return root_->Eval(row, bindings_);
}

bool TFilterExpr::Matches(const TScriptsRecord& row) const {
  return IsTrue(Evaluate(row));
}

std::optional<std::string> TFilterExpr::RequiredSourcePhrase() const {
  std::optional<TSourceSearch> search = RequiredSourceSearch();
  if (!search) return std::nullopt;
  return std::move(search->phrase);
}

std::optional<TFilterExpr::TSourceSearch> TFilterExpr::RequiredSourceSearch() const {
  const TFilterNode* search = FindSourceSearch(*root_);
  if (!search) return std::nullopt;
  // The needle does not use the row, so an empty record serves to evaluate it. Its bound names are
  // read at this moment, and a later call may give another phrase.
  const TScriptsRecord none;
  // ToText turns a numeric needle into the same text Eval would search for. The phrase may be
  // empty, which InString finds in every row.
  return TSourceSearch{ToText(search->kids[0]->Eval(none, bindings_)),
                       search->kids[1]->kind == TFilterNode::nkUpper};
}

}  // namespace zyn
