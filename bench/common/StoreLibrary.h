// The generated library of the store benchmarks: twenty types and scripts of about 4 KB of
// source each, 1 % of them holding one phrase, with 5,000 names of up to 40 revisions each so
// that runs of equal names are long. The same seed gives the same library.
#pragma once

#include "scripts/store/StoreSession.h"

#include <random>
#include <string>
#include <vector>

namespace benchlib {

inline constexpr const char* kFoundPhrase = "PROCEDURE QuuxFrobnicate;";

inline std::string MakeSource(std::mt19937& rng, bool withPhrase) {
  static const char* const words[] = {
      "begin",  "end",   "if",        "then",     "else",   "while", "do",     "for",     "to",
      "var",    "const", "procedure", "function", "result", "count", "index",  "value",   "name",
      "record", "file",  "open",      "close",    "read",   "write", "string", "integer", "loop",
      "exit",   "break", "return",    "local",    "global", "param", "buffer", "length",  "offset",
      "copy",   "move",  "clear",     "set",      "get",    "list",  "item",   "next",    "prior",
      "first",  "last",  "error",     "message"};
  std::string s;
  s.reserve(4200);
  const std::size_t target = 3800 + rng() % 600;
  std::size_t phraseAt = withPhrase ? rng() % target : std::string::npos;
  while (s.size() < target) {
    const int n = 3 + static_cast<int>(rng() % 8);
    s.append(static_cast<std::size_t>(rng() % 4) * 2, ' ');
    for (int w = 0; w < n; ++w) {
      if (w) s += ' ';
      s += words[rng() % std::size(words)];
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

// Adds the types and `count` scripts; false when the store refuses. withPhrase counts the
// scripts holding kFoundPhrase.
inline bool LoadLibrary(zyn::TStoreSession& session, int count,
                        std::vector<zyn::TTypesRecord>& types, int& withPhrase) {
  std::mt19937 rng(4242);
  for (int t = 0; t < 20; ++t) {
    zyn::TTypesRecord r;
    r.Script_Type = "Type" + std::to_string(t);
    r.Extension = "E" + std::to_string(t);
    if (!session.AddType(r).Ok()) return false;
    types.push_back(r);
  }
  withPhrase = 0;
  for (int done = 0; done < count;) {
    std::vector<zyn::TScriptsRecord> batch;
    for (int i = 0; i < 5000 && done < count; ++i, ++done) {
      zyn::TScriptsRecord r;
      r.Name = "Script" + std::to_string(rng() % 5000);
      r.Description = "Generated script number " + std::to_string(done);
      r.Revision = static_cast<std::int32_t>((rng() % 4) * 1000000 + (rng() % 10) * 1000);
      r.Date = 70000 + static_cast<std::int32_t>(rng() % 3000);
      const zyn::TTypesRecord& t = types[rng() % types.size()];
      r.Script_Type = t.Script_Type;
      r.Extension = t.Extension;
      const bool phrase = rng() % 100 == 0;
      withPhrase += phrase;
      r.Source = MakeSource(rng, phrase);
      batch.push_back(std::move(r));
    }
    if (!session.AddScripts(batch).Ok()) return false;
  }
  return true;
}

}  // namespace benchlib
