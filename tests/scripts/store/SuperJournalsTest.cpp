// Super journals left behind by commits across both record files: removed when the store opens
// exactly when no journal they list still names them, and never while someone is writing.
#include "scripts/store/SuperJournals.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/scripts/store/StoreFixture.h"

namespace {

using namespace zyn;
using namespace zyn::test;
namespace fs = std::filesystem;

void Write(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

// A rollback journal whose trailer names super (as SQLite writes it at a commit's first phase).
std::string JournalNaming(const std::string& super) {
  std::string j(512, '\x01');
  j += super;
  std::uint32_t sum = 0;
  for (char c : super) sum += static_cast<std::uint32_t>(static_cast<signed char>(c));
  const auto put = [&](std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) j += static_cast<char>((v >> s) & 0xff);
  };
  put(static_cast<std::uint32_t>(super.size()));
  put(sum);
  j += std::string("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
  return j;
}

// The list of journals a super journal holds: each path ends in a NUL.
std::string SuperListing(const std::vector<fs::path>& journals) {
  std::string s;
  for (const auto& j : journals) s += j.string() + '\0';
  return s;
}

TEST(SuperJournals, TrailerOfAJournalNamesItsSuperJournal) {
  const fs::path dir = FreshDirectory();
  Write(dir / "good", JournalNaming("/data/SCRIPTS.sqlite-mj0A1B2C3D"));
  std::string broken = JournalNaming("/data/SCRIPTS.sqlite-mj0A1B2C3D");
  broken[520] ^= 1;  // a byte of the name: the checksum no longer matches
  Write(dir / "broken", broken);
  Write(dir / "plain", std::string(2048, '\0'));
  EXPECT_EQ(SuperJournalOf((dir / "good").string()), "/data/SCRIPTS.sqlite-mj0A1B2C3D");
  EXPECT_EQ(SuperJournalOf((dir / "broken").string()), "");
  EXPECT_EQ(SuperJournalOf((dir / "plain").string()), "");
  EXPECT_EQ(SuperJournalOf((dir / "missing").string()), "");
}

// Holds a write lock on a file from a plain connection while it lives.
struct TWriter {
  explicit TWriter(const fs::path& p) {
    sqlite3_open(p.c_str(), &db);
    ok = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~TWriter() {
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  sqlite3* db = nullptr;
  bool ok = false;
};

TEST(SuperJournals, OpeningRemovesThoseNoJournalNeeds) {
  const fs::path dir = FreshDirectory();
  {
    TRecordingListener quiet;
    TStoreSession first(ConfigIn(dir.string()), quiet);
    ASSERT_TRUE(first.Open(fiScripts));
  }
  struct Case {
    const char* name;
    bool kept;
  };
  const auto super = [&](const char* tag) {
    return fs::absolute(dir / ("SCRIPTS.sqlite-mj" + std::string(tag)));
  };
  // Listed journals gone: the commit finished or was rolled back.
  Write(super("00000001"),
        SuperListing({dir / "SCRIPTS.sqlite-journal", dir / "TYPES.sqlite-journal"}));
  // A journal of another database still names it: a rollback there needs it.
  Write(dir / "OTHER.db-journal", JournalNaming(super("00000002").string()));
  Write(super("00000002"), SuperListing({dir / "OTHER.db-journal"}));
  // A listed journal that names another super journal, or none.
  Write(dir / "THIRD.db-journal", JournalNaming(super("00000009").string()));
  Write(super("00000003"), SuperListing({dir / "THIRD.db-journal"}));
  Write(dir / "FOURTH.db-journal", std::string(600, '\0'));
  Write(super("00000004"), SuperListing({dir / "FOURTH.db-journal"}));
  // Not super journals of ours.
  Write(dir / "SCRIPTSX.sqlite-mj00000005", SuperListing({}));
  Write(dir / "notes.txt", "keep me");
  const Case cases[] = {
      {"SCRIPTS.sqlite-mj00000001", false}, {"SCRIPTS.sqlite-mj00000002", true},
      {"SCRIPTS.sqlite-mj00000003", false}, {"SCRIPTS.sqlite-mj00000004", false},
      {"SCRIPTSX.sqlite-mj00000005", true}, {"notes.txt", true},
  };
  {
    // While another process writes TYPES, nothing is touched: a commit may be under way.
    TWriter writer(dir / "TYPES.sqlite");
    ASSERT_TRUE(writer.ok);
    TRecordingListener listener;
    TStoreSession s(ConfigIn(dir.string()), listener);
    ASSERT_TRUE(s.Open(fiScripts));
    for (const Case& c : cases) EXPECT_TRUE(fs::exists(dir / c.name)) << c.name;
  }
  TRecordingListener listener;
  TStoreSession s(ConfigIn(dir.string()), listener);
  ASSERT_TRUE(s.Open(fiScripts));
  EXPECT_TRUE(listener.steps.empty());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(fs::exists(dir / c.name), c.kept);
  }
}

// A process killed at the end of a commit over both files leaves each file's journal with its
// header zeroed and its trailer still naming the super journal: none of them is ever played
// back, so the next open removes all three. A journal with a header left stays.
TEST(SuperJournals, ZeroedJournalsAndTheirSuperJournalGoAtTheNextOpen) {
  const fs::path dir = FreshDirectory();
  {
    TRecordingListener quiet;
    TStoreConfig rollback = ConfigIn(dir.string());
    rollback.journal = jcRollback;
    TStoreSession first(rollback, quiet);
    ASSERT_TRUE(first.Open(fiScripts));
  }
  const fs::path super = fs::absolute(dir / "SCRIPTS.sqlite-mj5E6F7A8B");
  const fs::path scripts = dir / "SCRIPTS.sqlite-journal";
  const fs::path types = dir / "TYPES.sqlite-journal";
  std::string zeroed = JournalNaming(super.string());
  std::fill(zeroed.begin(), zeroed.begin() + 28, '\0');
  Write(scripts, zeroed);
  Write(types, zeroed);
  Write(super, SuperListing({fs::absolute(scripts), fs::absolute(types)}));
  ASSERT_TRUE(JournalHeaderZeroed(scripts.string()));
  TRecordingListener listener;
  TStoreSession s(ConfigIn(dir.string()), listener);
  ASSERT_TRUE(s.Open(fiScripts));
  EXPECT_TRUE(listener.steps.empty());
  for (const fs::path& p : {scripts, types, super}) EXPECT_FALSE(fs::exists(p)) << p;
  std::int64_t count = -1;
  EXPECT_TRUE(s.CountScripts(count));
  EXPECT_EQ(count, 0);
}

}  // namespace
