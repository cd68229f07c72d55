// Find, Replace and Find next with the options carried between requests, on editor models.
#include "editor/app/dialogs/SearchCommands.h"
#include "editor/engine/EditorErrors.h"
#include "tests/editor/engine/EditorTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zyn;
using namespace zyn::test;

namespace {

// Runs searches and replacements on editor models and compares the match, the options left behind
// and the failures reported. The fixture collects what the commands send to OnNotFound and
// OnPatternError; both callbacks hold its address, so it must stay where it was built.
// TSearchCommands keeps the last text and options between calls, so in these tests an earlier
// search or replace decides what a later FindNext does.
struct TSearchFixture {
  TSearchCommands commands;
  std::vector<std::string> notFound;
  std::vector<std::string> patternErrors;
  TSearchFixture() {
    commands.OnNotFound = [this](std::string_view text) { notFound.emplace_back(text); };
    commands.OnPatternError = [this](const std::string& message) {
      patternErrors.push_back(message);
    };
  }
};

TEST(TSearchCommands, TextNotFoundIsReportedWithItsText) {
  TSearchFixture s;
  TEditorFixture f("xyz\nab c");
  EXPECT_FALSE(s.commands.FindFromFindDialog(*f.editor, {"abc", true, false, false}));
  EXPECT_EQ(s.notFound, std::vector<std::string>{"abc"});
  EXPECT_EQ(TSearchCommands::NotFoundMessage("abc"), "Search string 'abc' not found");
  EXPECT_FALSE(f.editor->HasSelection());
}

TEST(TSearchCommands, FindNextSearchesAnotherDocumentWithTheLastOptions) {
  TSearchFixture s;
  TEditorFixture first("abc ABC");
  TEditorFixture second("ABC abc abc\nabc");
  // Column 8 is behind the seven characters, so the backward search meets ABC first, passes it
  // over for its case, and selects 1:1-1:4 with the caret at the match's start.
  first.editor->MoveCaretTo(1, 8, smCollapse);
  ASSERT_TRUE(s.commands.FindFromFindDialog(*first.editor, {"abc", false, true, false}));
  EXPECT_EQ(CaretOf(*first.editor), "1:1 sel 1:1-1:4");
  EXPECT_EQ(s.commands.SearchOptions(), sfBackward | sfMatchCase);

  second.editor->MoveCaretTo(2, 1, smCollapse);
  ASSERT_TRUE(s.commands.FindNext(*second.editor));
  EXPECT_EQ(CaretOf(*second.editor), "1:9 sel 1:9-1:12") << "backward, matching case";
  ASSERT_TRUE(s.commands.FindNext(*second.editor));
  EXPECT_EQ(CaretOf(*second.editor), "1:5 sel 1:5-1:8");
  EXPECT_FALSE(s.commands.FindNext(*second.editor)) << "ABC does not match with case";
  EXPECT_EQ(s.notFound, std::vector<std::string>{"abc"});
}

TEST(TSearchCommands, FindNextInTheReplaceDialogUsesItsOwnSettings) {
  TSearchFixture s;
  TEditorFixture f("Word word WORD word");
  s.commands.SetFindText("WORD");  // what the Find dialog showed
  // The Replace dialog: match case, forward, whatever the Find dialog last asked.
  ASSERT_TRUE(s.commands.FindFromFindDialog(*f.editor, {"WORD", true, false, true}));
  // The search above moved the caret to its match. From 1:1 the next one passes Word, which
  // differs in case, and takes columns 6 to 9.
  f.editor->MoveCaretTo(1, 1, smCollapse);
  ASSERT_TRUE(s.commands.FindFromReplaceDialog(*f.editor, {"word", "x", true, false}));
  EXPECT_EQ(CaretOf(*f.editor), "1:10 sel 1:6-1:10");
  EXPECT_EQ(s.commands.SearchOptions(), sfMatchCase);
  EXPECT_EQ(s.commands.FindText(), "word") << "F3 repeats the Replace dialog's search";
  ASSERT_TRUE(s.commands.FindNext(*f.editor));
  EXPECT_EQ(CaretOf(*f.editor), "1:20 sel 1:16-1:20");
  EXPECT_FALSE(s.commands.FindNext(*f.editor));
}

TEST(TSearchCommands, ReplaceTakesTheDialogsSettingsAsTheyStandNow) {
  struct Case {
    const char* name;
    TReplaceSettings dialog;
    TReplaceKind kind;
    const char* after;
    // What Replace returns: the number of replacements, 0 when a match was merely selected, -1
    // when nothing matched, or oeBadPattern.
    int result;
    TSearchFlags options;
  };
  // In "cat cats Cat" whole word without case takes the first and third word, so 2; any part takes
  // cats as well, so 3. The group pattern builds cow from c, ow and an empty second group, and
  // cows from c, ow and s.
  const Case cases[] = {
      {"replace all, whole word",
       {"cat", "dog", false, true},
       rkAll,
       "dog cats dog",
       2,
       sfWholeWord | sfReplaceAll},
      {"replace all, any part",
       {"cat", "dog", false, false},
       rkAll,
       "dog dogs dog",
       3,
       sfReplaceAll},
      {"replace all, case and word",
       {"cat", "dog", true, true},
       rkAll,
       "dog cats Cat",
       1,
       sfMatchCase | sfWholeWord | sfReplaceAll},
      {"replace one finds the first",
       {"cat", "dog", false, false},
       rkOne,
       "cat cats Cat",
       0,
       sfReplace},
      {"nothing found", {"bird", "dog", false, false}, rkAll, "cat cats Cat", -1, sfReplaceAll},
      {"a pattern with a group",
       {"(c)at(s?)", "$1ow$2", true, false, true},
       rkAll,
       "cow cows Cat",
       2,
       sfRegex | sfMatchCase | sfReplaceAll},
      {"a pattern that cannot be read changes nothing",
       {"cat(", "dog", false, false, true},
       rkAll,
       "cat cats Cat",
       oeBadPattern,
       sfRegex | sfReplaceAll},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TSearchFixture s;
    TEditorFixture f("cat cats Cat");
    EXPECT_EQ(s.commands.Replace(*f.editor, c.dialog, c.kind), c.result);
    EXPECT_EQ(TextOf(*f.editor), c.after);
    EXPECT_EQ(s.commands.SearchOptions(), c.options);
    // A bad pattern must be reported as such and not also as text that was not found.
    EXPECT_EQ(s.notFound.size(), c.result == -1 ? 1u : 0u);
    EXPECT_EQ(s.patternErrors.size(), c.result == oeBadPattern ? 1u : 0u);
  }
}

TEST(TSearchCommands, ASearchAfterAReplaceNeverReplaces) {
  TSearchFixture s;
  TEditorFixture f("aa aa aa");
  s.commands.SetFindText("aa");
  ASSERT_EQ(s.commands.Replace(*f.editor, {"aa", "b", false, false}, rkOne), 0);
  // The first call selected 1:1-1:3. This one replaces it and selects the next aa, which is why
  // FindNext below lands on 1:6 and not on 1:3.
  ASSERT_EQ(s.commands.Replace(*f.editor, {"aa", "b", false, false}, rkOne), 1);
  EXPECT_EQ(TextOf(*f.editor), "b aa aa");
  ASSERT_TRUE(s.commands.FindNext(*f.editor));
  EXPECT_EQ(CaretOf(*f.editor), "1:8 sel 1:6-1:8");
  EXPECT_FALSE(s.commands.FindNext(*f.editor));
  EXPECT_EQ(TextOf(*f.editor), "b aa aa");
  EXPECT_EQ(s.commands.SearchOptions() & (sfReplace | sfReplaceAll), 0);
}

TEST(TSearchCommands, ReplaceShownTakesCaseAndWord) {
  TSearchFixture s;
  TEditorFixture f("x");
  // A search that fails still leaves its options behind, here backward, and ReplaceShown has to
  // clear that flag.
  ASSERT_FALSE(s.commands.FindFromFindDialog(*f.editor, {"y", false, false, false}));
  s.commands.ReplaceShown({"", "", true, true});
  EXPECT_EQ(s.commands.SearchOptions(), sfMatchCase | sfWholeWord);
}

TEST(TSearchCommands, FindNextWithoutTextDoesNothing) {
  TSearchFixture s;
  TEditorFixture f("abc");
  EXPECT_FALSE(s.commands.CanFindNext());
  // Without a stored text FindNext returns false silently, with no report of text not found.
  EXPECT_FALSE(s.commands.FindNext(*f.editor));
  EXPECT_TRUE(s.notFound.empty());
}

}  // namespace
