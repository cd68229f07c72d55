// The session file's sections and keys.
#include "editor/app/Session.h"

#include "editor/app/dialogs/InputRules.h"

#include <algorithm>

namespace zyn {

namespace {

// Stores a TSession as ini text and builds it again. WriteSession numbers the documents without
// gaps and records their count and the active one; ReadSession starts from the defaults of the
// structs and overwrites only what it can read, so a damaged key costs one value. The key names
// are spelled out separately for reading and writing, and a change to one side needs the same
// change on the other. AddRecentFile and RecentFileItemText work on the list in memory alone.
constexpr std::string_view kSession = "Session";
constexpr std::string_view kRecent = "Recent";

// Sections count from 1 but the stored Active counts from 0: Active=0 means the section Document1.
std::string DocumentSection(std::size_t index) {
  return "Document" + std::to_string(index + 1);
}

// A line break inside a value would split it over two lines of the ini text. An empty name is
// refused too, since ReadSession skips a document without one.
bool FitsOnALine(const std::string& name) {
  return !name.empty() && name.find_first_of("\r\n") == std::string::npos;
}

// Leaves value alone when the key is missing or is no number, so callers put the default in it
// first.
void ReadInt(const TIniFile& file, std::string_view section, const std::string& key,
             std::int32_t& value) {
  if (const std::optional<std::string> text = file.Get(section, key))
    if (const std::optional<std::int32_t> number = ParseDecimal(*text)) value = *number;
}

void ReadPos(const TIniFile& file, std::string_view section, const std::string& key,
             TParaPos& pos) {
  ReadInt(file, section, key + "Para", pos.Para);
  ReadInt(file, section, key + "Pos", pos.Pos);
}

void WritePos(TIniFile& file, std::string_view section, const std::string& key, TParaPos pos) {
  file.Set(section, key + "Para", std::to_string(pos.Para));
  file.Set(section, key + "Pos", std::to_string(pos.Pos));
}

TSessionView ReadView(const TIniFile& file, std::string_view section, const std::string& pane) {
  TSessionView view;
  ReadPos(file, section, pane + "SelStart", view.SelStart);
  ReadPos(file, section, pane + "SelEnd", view.SelEnd);
  view.CaretAtStart = file.Get(section, pane + "CaretAtStart") == "1";
  ReadInt(file, section, pane + "TopLine", view.TopLine);
  return view;
}

void WriteView(TIniFile& file, std::string_view section, const std::string& pane,
               const TSessionView& view) {
  WritePos(file, section, pane + "SelStart", view.SelStart);
  WritePos(file, section, pane + "SelEnd", view.SelEnd);
  file.Set(section, pane + "CaretAtStart", view.CaretAtStart ? "1" : "0");
  file.Set(section, pane + "TopLine", std::to_string(view.TopLine));
}

}  // namespace

TSession ReadSession(const TIniFile& file) {
  TSession session;
  std::int32_t count = 0;
  ReadInt(file, kSession, "Documents", count);
  std::int32_t active = -1;
  ReadInt(file, kSession, "Active", active);
  // The count comes from the file: a negative one gives no pass, a huge one stops at 1000.
  for (std::int32_t i = 0; i < std::min<std::int32_t>(count, 1000); ++i) {
    const std::string section = DocumentSection(static_cast<std::size_t>(i));
    TSessionDocument d;
    d.FileName = file.Get(section, "File").value_or("");
    if (d.FileName.empty()) continue;
    // Active becomes a place in the list, not a section number. If Document1 has no file name and
    // Active is 1, Document2 lands at place 0 and Active becomes 0. This has to precede the
    // push_back.
    if (i == active) session.Active = static_cast<int>(session.Documents.size());
    d.Lower = ReadView(file, section, "");
    d.Split = file.Get(section, "Split") == "1";
    ReadInt(file, section, "LowerHeight", d.LowerHeight);
    if (d.Split) d.Upper = ReadView(file, section, "Upper");
    // A missing key differs from "0" and so leaves wrapping on, while a missing Split counts as
    // off.
    d.WordWrap = file.Get(section, "WordWrap") != "0";
    for (std::size_t m = 0; m < d.Bookmarks.size(); ++m)
      ReadPos(file, section, "Bookmark" + std::to_string(m), d.Bookmarks[m]);
    session.Documents.push_back(std::move(d));
  }
  // A gap in the numbers does not end the list, and of two equal names the first, newer one stays.
  for (std::size_t i = 0; i < MaxRecentFiles; ++i)
    if (const std::optional<std::string> name = file.Get(kRecent, "File" + std::to_string(i + 1));
        name && FitsOnALine(*name) &&
        std::find(session.RecentFiles.begin(), session.RecentFiles.end(), *name) ==
            session.RecentFiles.end())
      session.RecentFiles.push_back(*name);
  return session;
}

void WriteSession(TIniFile& file, const TSession& session) {
  file.Parse("");
  std::size_t written = 0;
  std::int32_t active = -1;
  for (std::size_t i = 0; i < session.Documents.size(); ++i) {
    const TSessionDocument& d = session.Documents[i];
    if (!FitsOnALine(d.FileName)) continue;
    // Counts the documents written, not those seen: if the second of three is left out and the
    // third is active, that one becomes Document2 with Active 1. If the active document itself is
    // left out, -1 is stored.
    if (static_cast<int>(i) == session.Active) active = static_cast<std::int32_t>(written);
    const std::string section = DocumentSection(written++);
    file.Set(section, "File", d.FileName);
    WriteView(file, section, "", d.Lower);
    file.Set(section, "Split", d.Split ? "1" : "0");
    file.Set(section, "LowerHeight", std::to_string(d.LowerHeight));
    if (d.Split) WriteView(file, section, "Upper", d.Upper);
    file.Set(section, "WordWrap", d.WordWrap ? "1" : "0");
    for (std::size_t m = 0; m < d.Bookmarks.size(); ++m)
      if (d.Bookmarks[m].Para > 0)
        WritePos(file, section, "Bookmark" + std::to_string(m), d.Bookmarks[m]);
  }
  file.Set(kSession, "Documents", std::to_string(written));
  file.Set(kSession, "Active", std::to_string(active));
  std::size_t recent = 0;
  for (const std::string& name : session.RecentFiles)
    if (FitsOnALine(name) && recent < MaxRecentFiles)
      file.Set(kRecent, "File" + std::to_string(++recent), name);
}

// Erasing first moves a known name to the front instead of listing it twice. The name must not
// refer to an element of recent, which the erasing would change.
void AddRecentFile(std::vector<std::string>& recent, const std::string& name) {
  std::erase(recent, name);
  recent.insert(recent.begin(), name);
  if (recent.size() > MaxRecentFiles) recent.resize(MaxRecentFiles);
}

std::string RecentFileItemText(std::size_t index, const std::string& name) {
  std::string escaped;
  for (const char c : name) {
    // A single ampersand in a menu text marks the shortcut key, so "R&D" becomes "R&&D" to show as
    // written.
    if (c == '&') escaped += '&';
    escaped += c;
  }
  const std::string number = index < 9 ? "&" + std::to_string(index + 1) : "1&0";
  return number + " " + escaped;
}

}  // namespace zyn
