// The Script Manager's whole-file replacement on the shared one: a rename that the folder's
// flush could not confirm is a replacement made, which says it may not be on the disk yet.
#include "scripts/runtime/ReplaceFile.h"

#include "tests/support/FileBytes.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

namespace {

using namespace zyn;
using namespace zyn::test;

// Fails every flush after the first (the file's own): the folder's.
class TFolderFlushFails final : public TFileWriteOps {
public:
  int Sync(int fd) override { return ++syncs_ == 1 ? TFileWriteOps::Sync(fd) : EIO; }

private:
  int syncs_ = 0;
};

TEST(TReplaceFile, AnUnflushedFolderIsAReplacementMadeThatSaysSo) {
  const ScratchDir dir("replacefile");
  WriteFileBytes(dir / "Backup.BAT", "earlier\r\n");
  std::filesystem::create_symlink(dir / "victim", dir / "Link.BAT");
  for (const char* name : {"Backup.BAT", "Link.BAT", "New.BAT"}) {
    SCOPED_TRACE(name);
    TFolderFlushFails ops;
    TReplaceFile out(dir.Path().string(), name, ops);
    ASSERT_EQ(out.Begin(), 0);
    ASSERT_EQ(out.Write("new\r\n"), 0);
    EXPECT_EQ(out.Commit(), 0);
    EXPECT_TRUE(out.MayNotBeOnDisk());
    EXPECT_EQ(out.FlushError(), EIO);
    EXPECT_EQ(FileBytes(dir / name), "new\r\n");
  }
  EXPECT_FALSE(std::filesystem::is_symlink(dir / "Link.BAT"));
  EXPECT_FALSE(std::filesystem::exists(dir / "victim")) << "never written through the link";
}

}  // namespace
