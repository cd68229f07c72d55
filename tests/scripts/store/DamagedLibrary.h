// Test helpers for damaged libraries: a library large enough to fill many pages of each tree,
// what a killed run leaves behind, and how many records a list shows.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "scripts/store/RecordViews.h"
#include "scripts/store/StoreSession.h"
#include "tests/scripts/store/StoreFixture.h"

namespace zyn::test {

// What a run killed with its files open leaves: its mark, which nobody holds any more.
inline void LeaveMarkOfDeadRun(const std::string& dir) {
  std::ofstream(std::filesystem::path(dir) / "SCRIPTS.sqlite-running-999999-1") << "";
}

// A library of `count` scripts with names long enough to fill many pages of the name key.
inline void MakeLibrary(const std::string& dir, int count,
                        TJournalChoice journal = jcByFileSystem) {
  TRecordingListener listener;
  TStoreSession s(ConfigIn(dir, journal), listener);
  ASSERT_TRUE(s.Open(fiScripts));
  std::vector<TScriptsRecord> many;
  for (int i = 0; i < count; ++i) {
    many.push_back(Script("script number " + std::to_string(100000 + i), i % 7, "Batch", "BAT",
                          "source " + std::to_string(i), 0, "a description"));
  }
  ASSERT_TRUE(s.AddScripts(many));
}

// MakeLibrary, returning the path of its SCRIPTS file.
inline std::string MakeLibraryFile(const std::string& dir, int count,
                                   TJournalChoice journal = jcByFileSystem) {
  MakeLibrary(dir, count, journal);
  return (std::filesystem::path(dir) / "SCRIPTS.sqlite").string();
}

inline std::size_t RowsInNameOrder(TStoreSession& s, TStoreResult* result = nullptr) {
  TScriptView v(s, soScriptName);
  auto page = v.FirstPage(100000);
  if (result) *result = page.result;
  return page.rows.size();
}

}  // namespace zyn::test
