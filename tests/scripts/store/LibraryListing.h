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
  out += "scripts " + std::to_string(session.CountScripts()) + ", types " +
         std::to_string(session.CountTypes()) + "\n";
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
  for (const char* phrase : {"procedure", "QuuxFrobnicate", "\xc3\xa9" "clair", "echo", "zzz"}) {
    searchText = phrase;
    out += "== search '" + Escaped(phrase) + "'\n" + PagedBothWays(search, 2);
  }
  return out;
}

}  // namespace zyn::test
