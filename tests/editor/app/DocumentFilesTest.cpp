// ZynEdit and the files it opens and saves, through the real windows: a file is read and
// written byte for byte unless the user asks otherwise, a text that could not be read whole
// is never saved over its file, and backups never take another file's backup's place.
#include "tests/editor/app/MainFormFixture.h"

namespace {

using namespace zyn;
using namespace zyn::test;

using DocumentFilesTest = MainFormTest;

// Markdown's line break, a diff's blank context line and a tab-indented fixture line all end
// in blanks that are part of the file.
const std::string TrailingBlanks = "line one  \nline two\t\n \n- a\t \nend\n";

TEST_F(DocumentFilesTest, AFileOpenedAndSavedUnchangedKeepsItsTrailingBlanks) {
  WriteFile(dir / "blanks.md", TrailingBlanks);
  Make();
  EXPECT_FALSE(form->MenuAction("Remove trailing blanks")->isChecked());
  form->OpenOrShow({QString::fromStdString(dir / "blanks.md")});
  EXPECT_TRUE(dialogs.empty()) << "nothing to tell about a file read whole";
  form->FileSave();
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(ReadFile(dir / "blanks.md"), TrailingBlanks);
}

TEST_F(DocumentFilesTest, RemoveTrailingBlanksTrimsTheFilesOpenedAfterIt) {
  WriteFile(dir / "before.md", TrailingBlanks);
  WriteFile(dir / "after.md", TrailingBlanks);
  Make();
  form->OpenOrShow({QString::fromStdString(dir / "before.md")});
  ASSERT_TRUE(Choose("Remove trailing blanks"));
  EXPECT_TRUE(form->MenuAction("Remove trailing blanks")->isChecked());
  form->OpenOrShow({QString::fromStdString(dir / "after.md")});
  for (TChildWindow* d : form->Documents()) {
    form->MdiArea()->setActiveSubWindow(form->FrameOf(*d));
    form->FileSave();
  }
  EXPECT_TRUE(errors.empty());
  // The file open before the option was read untrimmed and stays so.
  EXPECT_EQ(ReadFile(dir / "before.md"), TrailingBlanks);
  EXPECT_EQ(ReadFile(dir / "after.md"), "line one\nline two\n\n- a\nend\n");
}

}  // namespace
