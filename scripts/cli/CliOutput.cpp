// The output formats of the commands.
#include "scripts/cli/CliOutput.h"

#include "common/TextCodec.h"
#include "scripts/runtime/Dates.h"
#include "scripts/runtime/Revisions.h"

#include <cstdio>

namespace zyn {

namespace {

// Counts characters by skipping UTF-8 continuation bytes, the ones whose top two bits are 10. "é"
// is the bytes C3 A9: C3 counts, while A9 masked with C0 gives 80 and does not, so the result is
// 1. Padding by byte length would leave columns with accented letters too narrow.
std::size_t Characters(std::string_view utf8) {
  std::size_t count = 0;
  for (const char c : utf8)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

// text and blanks up to width characters (at least one blank after it).
std::string Column(std::string_view text, std::size_t width) {
  const std::size_t chars = Characters(text);
  // A short text is padded to the width plus one blank, so the cell takes width + 1 characters:
  // "Name" in a width of 10 gets 7 blanks, 11 in all. A text of width characters or more is never
  // cut; it keeps one blank after it and pushes the rest of its line to the right.
  return std::string(text) + std::string(chars < width ? width - chars + 1 : 1, ' ');
}

// The blanks go in front, so that numbers end at the same place. The cell takes width + 1
// characters as in Column, which keeps the two kinds aligned with each other: "12" in a width of 5
// becomes 3 blanks, "12" and one blank.
std::string RightColumn(std::string_view text, std::size_t width) {
  const std::size_t chars = Characters(text);
  return std::string(chars < width ? width - chars : 0, ' ') + std::string(text) + " ";
}

// A tab-separated cell: tabs, line ends and backslashes written as \t, \n, \r and \\.
std::string TsvCell(std::string_view text) {
  std::string cell;
  cell.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '\t': cell += "\\t"; break;
      case '\n': cell += "\\n"; break;
      case '\r': cell += "\\r"; break;
      // The backslash is doubled so that a program can tell a tab, written as \t, from a backslash
      // and a t that stood in the text.
      case '\\': cell += "\\\\"; break;
      default: cell += c;
    }
  }
  return cell;
}

constexpr std::size_t kDateChars = 10;

}  // namespace

std::string IsoDate(std::int32_t dayNumber) {
  // Zero and negative day numbers count as no date; the tab-separated row then has an empty cell
  // and the JSON object has null.
  if (dayNumber <= 0) return {};
  const TCivilDate date = CivilDate(dayNumber);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

std::string FieldText(std::string_view field) {
  return DecodeToUtf8(ClipText(field));
}

std::string Counted(std::int64_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

std::string JsonString(std::string_view text) {
  std::string json = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"': json += "\\\""; break;
      case '\\': json += "\\\\"; break;
      case '\n': json += "\\n"; break;
      case '\r': json += "\\r"; break;
      case '\t': json += "\\t"; break;
      default:
        if (byte < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
          json += escaped;
        } else {
          json += c;
        }
    }
  }
  return json + "\"";
}

TRecordWriter::TRecordWriter(TCliFormat format, std::ostream& out, bool header)
    : format_(format), out_(out), header_(header && format == cfText) {}

void TRecordWriter::Header(bool scripts) {
  if (!header_) return;
  // Cleared at the first record, so the column names are written once, and a list without records
  // prints no header at all.
  header_ = false;
  if (scripts) {
    out_ << Column("Name", kNameWidth) << RightColumn("Revision", kRevisionWidth)
         << Column("Date", kDateChars) << Column("Type", kScriptTypeWidth)
         << Column("Ext", kExtensionWidth) << "Description\n";
  } else {
    out_ << Column("Type", kScriptTypeWidth) << "Extension\n";
  }
}

bool TRecordWriter::Script(const TScriptsRecord& s, TSourceInOutput source) {
  Header(true);
  const std::string name = FieldText(s.Name);
  const std::string description = FieldText(s.Description);
  const std::string type = FieldText(s.Script_Type);
  const std::string extension = FieldText(s.Extension);
  switch (format_) {
    case cfText: {
      std::string line = Column(name, kNameWidth) +
                         RightColumn(GroupedRevision(s.Revision), kRevisionWidth) +
                         Column(FormatDate(s.Date), kDateChars) + Column(type, kScriptTypeWidth) +
                         Column(extension, kExtensionWidth) + description;
      if (s.Damaged) line += " (damaged record)";
      while (!line.empty() && line.back() == ' ') line.pop_back();
      out_ << line << "\n";
      break;
    }
    case cfTsv:
      out_ << TsvCell(name) << '\t' << GroupedRevision(s.Revision) << '\t' << IsoDate(s.Date)
           << '\t' << TsvCell(type) << '\t' << TsvCell(extension) << '\t' << TsvCell(description)
           << "\n";
      break;
    case cfJson: {
      const std::string date = IsoDate(s.Date);
      out_ << "{\"name\":" << JsonString(name) << ",\"description\":" << JsonString(description)
           << ",\"revision\":" << s.Revision
           << ",\"revision_shown\":" << JsonString(GroupedRevision(s.Revision))
           << ",\"date\":" << (date.empty() ? std::string("null") : JsonString(date))
           << ",\"date_shown\":" << JsonString(FormatDate(s.Date)) << ",\"day_number\":" << s.Date
           << ",\"type\":" << JsonString(type) << ",\"extension\":" << JsonString(extension)
           << ",\"damaged\":" << (s.Damaged ? "true" : "false");
      // The key is left out, not written as an empty string, when the caller wants no source or
      // the record holds only a part of it.
      if (source == soWithSource && !s.SourceCut)
        out_ << ",\"source\":" << JsonString(FieldText(s.Source));
      out_ << "}\n";
      break;
    }
  }
  // Visitors hand this result on to WalkPages, which stops at false and reports success, so a
  // closed pipe ends a list without an error message.
  return out_.good();
}

bool TRecordWriter::Type(const TTypesRecord& t) {
  Header(false);
  const std::string type = FieldText(t.Script_Type);
  const std::string extension = FieldText(t.Extension);
  switch (format_) {
    case cfText: {
      std::string line = Column(type, kScriptTypeWidth) + extension;
      if (t.Damaged) line += " (damaged record)";
      while (!line.empty() && line.back() == ' ') line.pop_back();
      out_ << line << "\n";
      break;
    }
    case cfTsv: out_ << TsvCell(type) << '\t' << TsvCell(extension) << "\n"; break;
    case cfJson:
      out_ << "{\"type\":" << JsonString(type) << ",\"extension\":" << JsonString(extension)
           << ",\"damaged\":" << (t.Damaged ? "true" : "false") << "}\n";
      break;
  }
  return out_.good();
}

}  // namespace zyn
