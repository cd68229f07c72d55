// Test helpers for the store: a listener that records the opening steps the store tells, a
// fresh directory per test, and short pictures of records for readable failures.
#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "scripts/store/RecordViews.h"
#include "scripts/store/StoreSession.h"

namespace zyn {
// Failures name the store's result codes by number rather than as a character.
inline void PrintTo(TStoreCode code, std::ostream* os) {
  *os << "store code " << static_cast<int>(code);
}
}  // namespace zyn

namespace zyn::test {

class TRecordingListener : public TOpenListener {
public:
  void OpenStep(const TOpenEvent& event) override {
    steps.push_back(event.step);
    files.push_back(event.file);
    errorTexts.push_back(event.errorText);
  }
  // Asked about a file that holds no database: answers setAside, and remembers the question.
  bool SetAsideFileWithoutDatabase(const TOpenEvent& event) override {
    asked.push_back(event.errorText);
    return setAside;
  }
  // Asked about a damaged file: answers salvage.
  bool SalvageDamagedFile(const TOpenEvent& event) override {
    salvageAsked.push_back(event.errorText);
    return salvage;
  }
  // How many of the steps told were failing ones.
  [[nodiscard]] int Failures() const {
    int n = 0;
    for (TOpenStep s : steps) n += EndsOpen(s) ? 1 : 0;
    return n;
  }

  std::vector<TOpenStep> steps;
  std::vector<std::string> files;
  std::vector<std::string> errorTexts;
  bool setAside = false;
  bool salvage = false;
  std::vector<std::string> asked;
  std::vector<std::string> salvageAsked;
};

// A directory of its own for each test, emptied first.
inline std::string FreshDirectory() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::filesystem::path dir =
      std::filesystem::current_path() / (std::string(info->test_suite_name()) + "." + info->name());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

// A fresh directory on tmpfs when there is one: the locking between processes is the same on
// any local file system, and there thousands of durable commits take a second instead of half
// a minute. The caller removes it when it starts with /dev/shm/.
inline std::string FastDirectory() {
  const std::string local = FreshDirectory();
  std::error_code ec;
  if (!std::filesystem::is_directory("/dev/shm", ec)) return local;
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string dir = "/dev/shm/zyn-store-test-" + std::to_string(::getpid()) + "-" +
                          info->test_suite_name() + "." + info->name();
  std::filesystem::remove_all(dir, ec);
  std::filesystem::create_directories(dir, ec);
  return ec ? local : dir;
}

inline TStoreConfig ConfigIn(const std::string& dir, TJournalChoice journal = jcByFileSystem) {
  TStoreConfig c;
  c.directory = dir;
  c.journal = journal;
  return c;
}

inline TScriptsRecord Script(std::string name, std::int32_t revision = 0, std::string type = "",
                             std::string ext = "", std::string source = "", std::int32_t date = 0,
                             std::string description = "") {
  TScriptsRecord r;
  r.Name = std::move(name);
  r.Revision = revision;
  r.Script_Type = std::move(type);
  r.Extension = std::move(ext);
  r.Source = std::move(source);
  r.Date = date;
  r.Description = std::move(description);
  return r;
}

// "name/revision" of each row, joined by blanks.
inline std::string Names(const std::vector<TScriptsRecord>& rows) {
  std::string out;
  for (const auto& r : rows) {
    if (!out.empty()) out += ' ';
    out += r.Name + "/" + std::to_string(r.Revision);
  }
  return out;
}

inline std::string TypeNames(const std::vector<TTypesRecord>& rows) {
  std::string out;
  for (const auto& r : rows) {
    if (!out.empty()) out += ' ';
    out += r.Script_Type + "/" + r.Extension;
  }
  return out;
}

}  // namespace zyn::test
