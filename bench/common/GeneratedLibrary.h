// The generated library of the store benchmark: twenty types and scripts of about 4,000
// characters of source each, 5,000 names with up to 40 revisions each, from a fixed seed, so
// that every benchmark that uses it measures the same records.
#pragma once

#include "scripts/store/StoreSession.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace benchlib {

inline constexpr const char* kFoundPhrase = "PROCEDURE QuuxFrobnicate;";

inline const char* const kWords[] = {
    "begin",  "end",   "if",        "then",     "else",   "while", "do",     "for",     "to",
    "var",    "const", "procedure", "function", "result", "count", "index",  "value",   "name",
    "record", "file",  "open",      "close",    "read",   "write", "string", "integer", "loop",
    "exit",   "break", "return",    "local",    "global", "param", "buffer", "length",  "offset",
    "copy",   "move",  "clear",     "set",      "get",    "list",  "item",   "next",    "prior",
    "first",  "last",  "error",     "message"};

// A source of 3,800 to 4,400 characters in lines of a script language; withPhrase puts
// kFoundPhrase on a line of its own somewhere inside.
inline std::string MakeSource(std::mt19937& rng, bool withPhrase) {
  std::string s;
  s.reserve(4200);
  const std::size_t target = 3800 + rng() % 600;
  std::size_t phraseAt = withPhrase ? rng() % target : std::string::npos;
  while (s.size() < target) {
    const int words = 3 + static_cast<int>(rng() % 8);
    s.append(static_cast<std::size_t>(rng() % 4) * 2, ' ');
    for (int w = 0; w < words; ++w) {
      if (w) s += ' ';
      s += kWords[rng() % std::size(kWords)];
    }
    s += ";\r\n";
    if (s.size() >= phraseAt) {
      s += kFoundPhrase;
      s += "\r\n";
      phraseAt = std::string::npos;
    }
  }
  return s;
}

struct TGeneratedLibrary {
  std::vector<zyn::TTypesRecord> types;
  int withPhrase = 0;  // scripts whose source holds kFoundPhrase
};

// Adds the types and `count` scripts to the session's files, in bulk; false when a write
// failed.
inline bool LoadLibrary(zyn::TStoreSession& session, int count, TGeneratedLibrary& library) {
  std::mt19937 rng(4242);
  for (int t = 0; t < 20; ++t) {
    zyn::TTypesRecord r;
    r.Script_Type = "Type" + std::to_string(t);
    r.Extension = "E" + std::to_string(t);
    if (!session.AddType(r).Ok()) return false;
    library.types.push_back(r);
  }
  for (int done = 0; done < count;) {
    std::vector<zyn::TScriptsRecord> batch;
    for (int i = 0; i < 5000 && done < count; ++i, ++done) {
      zyn::TScriptsRecord r;
      r.Name = "Script" + std::to_string(rng() % 5000);
      r.Description = "Generated script number " + std::to_string(done);
      r.Revision = static_cast<std::int32_t>((rng() % 4) * 1000000 + (rng() % 10) * 1000);
      r.Date = 70000 + static_cast<std::int32_t>(rng() % 3000);
      const zyn::TTypesRecord& t = library.types[rng() % library.types.size()];
      r.Script_Type = t.Script_Type;
      r.Extension = t.Extension;
      const bool phrase = rng() % 100 == 0;
      library.withPhrase += phrase;
      r.Source = MakeSource(rng, phrase);
      batch.push_back(std::move(r));
    }
    if (!session.AddScripts(batch).Ok()) return false;
  }
  return true;
}

}  // namespace benchlib
