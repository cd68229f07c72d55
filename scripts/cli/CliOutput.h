// Records written to standard output: aligned columns for people, tab-separated rows or one
// JSON object a line for programs.
#pragma once

#include "scripts/cli/CliArguments.h"
#include "scripts/store/Records.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace zyn {

// A date as ISO 8601 (yyyy-mm-dd); empty for no date.
[[nodiscard]] std::string IsoDate(std::int32_t dayNumber);
// A field as the user reads it: without its trailing blanks, as UTF-8.
[[nodiscard]] std::string FieldText(std::string_view field);
// text as a JSON string, quotes included.
[[nodiscard]] std::string JsonString(std::string_view text);
// A count with its noun: "1 script", "2 scripts".
[[nodiscard]] std::string Counted(std::int64_t count, std::string_view one, std::string_view many);

enum TSourceInOutput : std::uint8_t { soWithoutSource, soWithSource };

// Writes records one by one as they are read, so that a long list starts at once: the columns
// of people's text have the fields' widths, so they line up without reading every row first.
class TRecordWriter {
public:
  // header: the text format starts with a line naming the columns.
  TRecordWriter(TCliFormat format, std::ostream& out, bool header);
  // Each returns whether the output still takes lines: false once its reader has gone (the
  // other end of a pipe closed), so that a walk can stop there.
  bool Script(const TScriptsRecord& script, TSourceInOutput source);
  bool Type(const TTypesRecord& type);

private:
  void Header(bool scripts);

  TCliFormat format_;
  std::ostream& out_;
  bool header_;
};

}  // namespace zyn
