// The session: the documents open at the end of a run, with the state of their views, and
// the files opened last, kept in the state folder for the next start.
#pragma once

#include "common/IniFile.h"
#include "editor/engine/ParaList.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zyn {

// One view of a document: the selection as its two ends (equal when there is none), the end
// the caret stands at, and the top row.
struct TSessionView {
  TParaPos SelStart{1, 1};
  TParaPos SelEnd{1, 1};
  bool CaretAtStart = false;
  std::int32_t TopLine = 1;
  friend bool operator==(const TSessionView&, const TSessionView&) = default;
};

struct TSessionDocument {
  std::string FileName;
  TSessionView Lower;  // the first editor, the lower pane while split
  bool Split = false;
  int LowerHeight = 0;
  TSessionView Upper;  // while split
  bool WordWrap = true;
  // The ten bookmarks; a Para of 0 is one not set.
  std::array<TParaPos, 10> Bookmarks{};
  friend bool operator==(const TSessionDocument&, const TSessionDocument&) = default;
};

struct TSession {
  std::vector<TSessionDocument> Documents;  // in the order of the Window menu
  int Active = -1;                          // the index of the active document, -1 for none
  std::vector<std::string> RecentFiles;     // the newest first
  friend bool operator==(const TSession&, const TSession&) = default;
};

// The session file in the state folder.
inline constexpr const char* SessionFileName = "session.ini";
inline constexpr std::size_t MaxRecentFiles = 10;

// A value that cannot be read keeps its default; a document without a file name is left out.
[[nodiscard]] TSession ReadSession(const TIniFile& file);
// Makes the file's text the session's alone. Names that would break their line are left out.
void WriteSession(TIniFile& file, const TSession& session);

// Puts name first in the list of recent files, once, keeping at most MaxRecentFiles.
void AddRecentFile(std::vector<std::string>& recent, const std::string& name);
// The Recent Files item of the entry at index (0-based): "&1 name" to "&9 name", then
// "1&0 name"; an ampersand in the name stays one.
[[nodiscard]] std::string RecentFileItemText(std::size_t index, const std::string& name);

}  // namespace zyn
