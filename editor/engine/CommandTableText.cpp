// Reading and writing the stored table list as text.
#include "editor/engine/CommandTableText.h"

#include "editor/engine/VirtualKeys.h"
#include "editor/engine/ZynExceptions.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <vector>

#include "common/Ascii.h"

namespace zyn {

namespace {

// Blanks of a table line; a line read from a file with CR LF ends keeps its CR.
constexpr std::string_view kLineBlanks = " \t\r";

bool IsBlank(char c) {
  return kLineBlanks.find(c) != std::string_view::npos;
}

std::string_view Trim(std::string_view s) {
  return TrimAscii(s, kLineBlanks);
}

// The tokens are views into s and live only as long as its text. A run of blanks counts as one
// separator.
std::vector<std::string_view> SplitBlanks(std::string_view s) {
  std::vector<std::string_view> tokens;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && IsBlank(s[i])) ++i;
    const std::size_t start = i;
    while (i < s.size() && !IsBlank(s[i])) ++i;
    // Blanks at the end of s leave i equal to start, and this test keeps them from adding an empty
    // token.
    if (i > start) tokens.push_back(s.substr(start, i - start));
  }
  return tokens;
}

// Goes through the text once. NextLine moves one line from rest to current and counts it, Parse
// decides what the line is, and the Parse functions below turn its parts into values. Any fault
// ends in Fail, which throws, so no partly filled list gets out.
class Parser {
public:
  Parser(std::string_view text, std::string_view source) : rest(text), sourceName(source) {}

  TZynStoredTableList Parse() {
    TZynStoredTableList list;
    // Points at the last element of list while a table is open. A push_back could move the
    // elements, but one happens only when open is null, and open is set anew right after it.
    TZynStoredTable* open = nullptr;
    int openedAt = 0;
    while (NextLine()) {
      const std::string_view line = Trim(current);
      if (line.empty() || line.front() == '#') continue;
      // The blank after the word is required, so "tables" is no header. A bare "table" is let in
      // here so that ParseTableHeader can report the missing name.
      if (line.starts_with("table ") || line.starts_with("table\t") || line == "table") {
        if (open != nullptr)
          Fail("table \"" + open->Name + "\" has no \"end\" before the next table");
        list.push_back(ParseTableHeader(line.substr(5)));
        open = &list.back();
        openedAt = lineNumber;
      } else if (line == "end") {
        if (open == nullptr) Fail("\"end\" without a table");
        open = nullptr;
      } else {
        if (open == nullptr) Fail("key entry outside a table");
        open->Pairs.push_back(ParseEntry(line));
      }
    }
    if (open != nullptr) {
      // The fault shows only at the end of the text, so the count goes back to the header line for
      // the message to name the table's start.
      lineNumber = openedAt;
      Fail("table \"" + open->Name + "\" has no \"end\"");
    }
    return list;
  }

private:
  bool NextLine() {
    if (rest.empty()) return false;
    const std::size_t eol = rest.find('\n');
    current = rest.substr(0, eol);
    // Without a line break eol is npos, and npos + 1 wraps to 0. Nothing would then be removed,
    // and the last line would come back forever.
    rest.remove_prefix(eol == std::string_view::npos ? rest.size() : eol + 1);
    ++lineNumber;
    return true;
  }

  [[noreturn]] void Fail(const std::string& what) const {
    throw ECmdProcessorError(std::string(sourceName) + ", line " + std::to_string(lineNumber) +
                             ": " + what);
  }

  // After "table": a quoted name (with the escapes \", \\, \n and \r), then "active" or
  // "inactive".
  TZynStoredTable ParseTableHeader(std::string_view s) {
    s = Trim(s);
    if (s.empty() || s.front() != '"') Fail("the table name must be in double quotes");
    TZynStoredTable table;
    std::size_t i = 1;
    for (;; ++i) {
      if (i >= s.size()) Fail("the table name has no closing quote");
      if (s[i] == '"') break;
      if (s[i] != '\\') {
        table.Name += s[i];
        continue;
      }
      // Steps over the backslash, so an escaped quote does not reach the closing-quote test:
      // "a\"b" gives the name a"b.
      if (++i >= s.size()) Fail("the table name has no closing quote");
      switch (s[i]) {
        case '"':
        case '\\': table.Name += s[i]; break;
        case 'n': table.Name += '\n'; break;
        case 'r': table.Name += '\r'; break;
        default: Fail("only \\\", \\\\, \\n and \\r may follow a backslash in a table name");
      }
    }
    // Whatever follows the closing quote must be exactly one flag word. Other text after it, even
    // a comment, fails.
    const std::string_view flag = Trim(s.substr(i + 1));
    if (flag == "active")
      table.Active = true;
    else if (flag == "inactive")
      table.Active = false;
    else
      Fail("expected \"active\" or \"inactive\" after the table name");
    return table;
  }

  TZynStoredPair ParseEntry(std::string_view line) {
    const std::vector<std::string_view> tokens = SplitBlanks(line);
    if (tokens.size() < 2 || tokens.size() > 3) Fail("expected keys and a command");
    TZynStoredPair pair;
    // Two tokens are keys and a command, three are first key, second key and command. The "key:"
    // form is known only to ParseKey, since a packed key already holds both keystrokes.
    pair.Key = tokens.size() == 2 ? ParseKey(tokens[0]) : ParseSequence(tokens[0], tokens[1]);
    pair.Command = ParseCommand(tokens.back());
    return pair;
  }

  std::int32_t ParseKey(std::string_view token) {
    if (token.starts_with("key:")) {
      const auto key = ParseAsciiInteger<std::int32_t>(token.substr(4));
      if (!key) Fail("\"" + std::string(token) + "\" is not a packed key (a signed 32-bit number)");
      return *key;
    }
    return ParseSequence(token, {});
  }

  // An empty second token stands for a single keystroke. The command is left at ccNone because
  // only the key bytes go into the result.
  std::int32_t ParseSequence(std::string_view first, std::string_view second) {
    const TZynKeystroke one = ParseKeystroke(first);
    const TZynKeystroke two = second.empty() ? TZynKeystroke{} : ParseKeystroke(second);
    const TZynCommandEntry entry{one.Key, one.Modifiers, two.Key, two.Modifiers, ccNone};
    return entry.StoredKey();
  }

  TZynKeystroke ParseKeystroke(std::string_view token) {
    const auto stroke = KeystrokeByName(token);
    if (!stroke) Fail("\"" + std::string(token) + "\" is not a keystroke");
    return *stroke;
  }

  std::int32_t ParseCommand(std::string_view token) {
    // Names are tried before numbers. The test asks whether a name was found, not whether its code
    // is nonzero.
    if (const auto byName = CommandByName(token)) return *byName;
    const auto number = ParseAsciiInteger<std::uint16_t>(token);
    if (!number)
      Fail("\"" + std::string(token) + "\" is neither a command name nor a number from 0 to 65535");
    return *number;
  }

  // The text not yet read. Like sourceName and current it is a view, so the caller's strings must
  // outlive the parser.
  std::string_view rest;
  std::string_view sourceName;
  std::string_view current;
  int lineNumber = 0;
};

// The counterpart of ParseTableHeader: what is escaped here is what is undone there.
std::string QuotedName(const std::string& name) {
  std::string quoted = "\"";
  // Line breaks are written as escapes, since a stored line holds one item.
  for (char c : name) {
    if (c == '\n') {
      quoted += "\\n";
    } else if (c == '\r') {
      quoted += "\\r";
    } else {
      // A backslash must be doubled, or a name holding a backslash followed by n would be read
      // back as a line break.
      if (c == '"' || c == '\\') quoted += '\\';
      quoted += c;
    }
  }
  return quoted + '"';
}

// Prefers keystroke names and falls back to the packed number when a needed name is missing or the
// first key is 0, so every stored key has a text form.
std::string KeysText(std::int32_t storedKey) {
  const auto e = TZynCommandEntry::FromPackedKey(static_cast<std::uint32_t>(storedKey), ccNone);
  const std::string first =
      e.FirstKey != 0 ? KeystrokeName(e.FirstKey, e.FirstShift) : std::string();
  if (!first.empty()) {
    // SecondShift is tested too. A key with SecondKey 0 but a SecondShift set would lose those
    // bits if only the first keystroke were written, so it goes out as "key:".
    if (e.SecondKey == 0 && e.SecondShift == 0) return first;
    const std::string second =
        e.SecondKey != 0 ? KeystrokeName(e.SecondKey, e.SecondShift) : std::string();
    if (!second.empty()) return first + " " + second;
  }
  return "key:" + std::to_string(storedKey);
}

std::string CommandText(std::int32_t command) {
  // Keeps the low 16 bits: 65537 becomes 1 and -1 becomes 65535. The number written is thus within
  // the range that ParseCommand accepts.
  const auto code = static_cast<TZynCommand>(command);
  const std::string_view name = CommandName(code);
  return name.empty() ? std::to_string(code) : std::string(name);
}

}  // namespace

TZynStoredTableList ParseTableList(std::string_view text, std::string_view sourceName) {
  return Parser(text, sourceName).Parse();
}

std::string FormatTableList(const TZynStoredTableList& list) {
  std::string text;
  for (const TZynStoredTable& table : list) {
    text += "table " + QuotedName(table.Name) + (table.Active ? " active\n" : " inactive\n");
    for (const TZynStoredPair& pair : table.Pairs) {
      std::string keys = KeysText(pair.Key);
      // Pads short keys to 24 characters to line up the commands. Longer keys stay whole, and the
      // blank added next still separates them from the command.
      if (keys.size() < 24) keys.resize(24, ' ');
      text += keys + " " + CommandText(pair.Command) + "\n";
    }
    text += "end\n";
  }
  return text;
}

void ReadTableListText(TZynCommandProcessor& processor, std::string_view text,
                       std::string_view sourceName) {
  processor.ReadTableList(ParseTableList(text, sourceName));
}

void ReadTableListFile(TZynCommandProcessor& processor, const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file)
    throw ECmdProcessorError("Cannot read the key tables from " + path + ": " +
                             std::strerror(errno));
  // Read through the stream rather than copying its buffer, which would swallow a read
  // error (a directory opens but cannot be read) and pass it for an empty text.
  std::string text;
  char buffer[4096];
  // Cleared so that a value found after the loop does not stem from an earlier call.
  errno = 0;
  // The last short block sets the stream's fail state although it holds data, so the loop goes by
  // gcount. A file of 5000 bytes gives 4096, then 904, then 0, which ends it.
  while (file.read(buffer, sizeof buffer), file.gcount() > 0)
    text.append(buffer, static_cast<std::size_t>(file.gcount()));
  // A normal end of file also sets the fail bit, so only bad() tells a read error from the end.
  if (file.bad()) {
    // Copied at once, since building the message could change errno.
    const int error = errno;
    throw ECmdProcessorError(
        "Cannot read the key tables from " + path +
        (error != 0 ? std::string(": ") + std::strerror(error) : std::string()));
  }
  processor.ReadTableList(ParseTableList(text, path));
}

}  // namespace zyn
