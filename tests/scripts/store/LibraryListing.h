// A readable listing of a whole library as the store's views show it: every record with all
// its fields, in every order, paged forwards and backwards in small pages, limited to a type,
// located and searched. Two libraries that list the same look the same to every window.
#pragma once
#include <string>
#include <string_view>

#include "scripts/store/Filter.h"
#include "scripts/store/RecordViews.h"
#include "scripts/store/StoreSession.h"

namespace zyn::test {

// Bytes outside printable ASCII as \xNN, so that a listing is plain text.
inline std::string Escaped(std::string_view text) {
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (unsigned char c : text) {
    if (c >= 0x20 && c < 0x7f && c != '\\') {
      out += static_cast<char>(c);
    } else {
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

inline std::string ListingRow(const TScriptsRecord& r) {
  return std::to_string(r.Id) + "|" + Escaped(r.Name) + "|" + Escaped(r.Description) + "|" +
         std::to_string(r.Revision) + "|" + std::to_string(r.Date) + "|" + Escaped(r.Script_Type) +
         "|" + Escaped(r.Extension) + "|" + Escaped(r.Source) + "|v" + std::to_string(r.Version) +
         "\n";
}

inline std::string ListingRow(const TTypesRecord& r) {
  return std::to_string(r.Id) + "|" + Escaped(r.Script_Type) + "|" + Escaped(r.Extension) + "|v" +
         std::to_string(r.Version) + "\n";
}

// Every row of a view, forwards then backwards, in pages of `page` rows.
template <class TView>
std::string PagedBothWays(TView& view, std::size_t page) {
  std::string out = "forward:\n";
  auto p = view.FirstPage(page);
  while (!p.rows.empty()) {
    for (const auto& r : p.rows) out += ListingRow(r);
    if (p.rows.size() < page) break;
    p = view.PageAfter(p.rows.back(), page);
  }
  out += "backward:\n";
  p = view.LastPage(page);
  while (!p.rows.empty()) {
    for (auto it = p.rows.rbegin(); it != p.rows.rend(); ++it) out += ListingRow(*it);
    if (p.rows.size() < page) break;
    p = view.PageBefore(p.rows.front(), page);
  }
  return out;
}

inline const char* const kListingSearchFilter =
    "INSTRING(CLIP(UPPER(GLO:SearchText)), UPPER(SCR:Source), 1, 1)";

// The listing of the library the session has open (both files).
inline std::string LibraryListing(TStoreSession& session) {
  std::string out;
  std::int64_t scriptCount = 0;
  std::int64_t typeCount = 0;
  if (!session.CountScripts(scriptCount) || !session.CountTypes(typeCount)) return "no counts\n";
  out += "scripts " + std::to_string(scriptCount) + ", types " + std::to_string(typeCount) + "\n";
  TScriptView byName(session, soScriptName);
  out += "== name order\n" + PagedBothWays(byName, 3);
  TScriptView byType(session, soType);
  out += "== type order\n" + PagedBothWays(byType, 2);
  TTypeView types(session);
  out += "== types\n" + PagedBothWays(types, 2);
  for (const auto& t : types.FirstPage(100).rows) {
    byType.SetTypeRange(t);
    out += "== scripts of " + Escaped(t.Script_Type) + "/" + Escaped(t.Extension) + "\n" +
           PagedBothWays(byType, 2);
  }
  byType.SetTypeRange(std::nullopt);
  for (const char* text : {"", "ALPHA", "alpha ", "b", "\xc3\x89", "zz", "\xce\xa9"}) {
    out += "== locate '" + Escaped(text) + "'\n";
    const auto p = byName.Locate(text, 3, 1);
    out += "anchor " + std::to_string(p.anchor) + "\n";
    for (const auto& r : p.rows) out += ListingRow(r);
    const auto q = types.Locate(text, 2);
    for (const auto& r : q.rows) out += ListingRow(r);
  }
  std::string searchText;
  TFilterBindings bindings;
  bindings.Bind("GLO:SearchText", [&] { return TFilterValue::Text(searchText); });
  TScriptView search(session, soScriptName);
  if (!search.SetFilter(kListingSearchFilter, &bindings)) return out + "bad filter\n";
  for (const char* phrase : {"procedure", "QuuxFrobnicate",
                             "\xc3\xa9"
                             "clair",
                             "echo", "zzz"}) {
    searchText = phrase;
    out += "== search '" + Escaped(phrase) + "'\n" + PagedBothWays(search, 2);
  }
  return out;
}

// Writes a small library through the store: names equal but for case and trailing blanks,
// equal keys, Latin, Greek and Cyrillic letters, Windows-1252 bytes, a NUL in a source, blank
// names and types, updates, a renamed and a deleted type, a deleted script. False when a write
// failed.
inline bool FillSampleLibrary(TStoreSession& s) {
  bool ok = true;
  auto type = [&](const char* t, const char* e) {
    TTypesRecord r;
    r.Script_Type = t;
    r.Extension = e;
    ok = ok && s.AddType(r).Ok();
    return r;
  };
  auto script = [&](std::string name, int rev, const char* t, const char* e, std::string src,
                    int date, std::string desc) {
    TScriptsRecord r;
    r.Name = std::move(name);
    r.Revision = rev;
    r.Script_Type = t;
    r.Extension = e;
    r.Source = std::move(src);
    r.Date = date;
    r.Description = std::move(desc);
    ok = ok && s.AddScript(r).Ok();
    return r;
  };
  type("Batch", "BAT");
  type("batch  ", "bat");
  type("Perl", "PL");
  type(
      "\xc3\x9cn\xc3\xaf"
      "code",
      "\xc3\x9c"
      "C");
  script("alpha", 1001001, "Batch", "BAT", "echo hello\r\nPROCEDURE QuuxFrobnicate;", 730000,
         "first");
  script("Alpha  ", 2000000, "batch", "bat", "rem procedure", 730001, "b");
  script("alpha", 2000000, "Batch", "BAT", "rem two", 730001, "B");
  script(
      "\xc3\xa9"
      "clair",
      1,
      "\xc3\x9cn\xc3\xaf"
      "code",
      "\xc3\x9c"
      "C",
      "\xc3\xa9"
      "clair",
      729000, "pastry");
  script(
      "\xc3\x89"
      "CLAIR",
      2,
      "\xc3\xbcN\xc3\x8f"
      "CODE",
      "\xc3\xbc"
      "c",
      "procedure", 729001, "");
  script("\xce\xa9mega", 3, "", "", "\xcf\x89", 0, "greek");
  script("\xd0\xbc\xd0\xb8\xd1\x80", 4, "Perl", "PL", "\xd0\x9c\xd0\x98\xd0\xa0", 0, "cyrillic");
  script("caf\xe9", 1, "Perl", "PL", "odd \xe9procedure bytes", 100, "windows bytes");
  script("", 0, "", "", std::string("a\0procedure", 11), 0, std::string("blank\0name", 10));
  TTypesRecord renamed = type("Old", "OLD");
  script("gamma", 9, "Old", "OLD", "echo gamma", 400, "was old");
  renamed.Script_Type = "New";
  renamed.Extension = "NEW";
  ok = ok && s.UpdateType(renamed).Ok();
  TTypesRecord gone = type("Gone", "GON");
  script("epsilon", 1, "gone", "gon", "echo epsilon", 402, "type deleted");
  ok = ok && s.DeleteType(gone).Ok();
  TScriptsRecord changed = script("omega", 1, "Perl", "PL", "first text", 500, "changed later");
  changed.Source = "second text, procedure";
  ok = ok && s.UpdateScript(changed).Ok();
  TScriptsRecord removed = script("removed", 1, "", "", "x", 0, "deleted");
  ok = ok && s.DeleteScript(removed).Ok();
  return ok;
}

}  // namespace zyn::test
