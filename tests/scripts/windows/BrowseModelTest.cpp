// Paging of the browse model over a real type view: pages both ways, moves by record at the
// page edges, the locator, and refills that keep or set the highlight.
#include "WindowTestFixture.h"

#include "scripts/kit/BrowseModel.h"
#include "scripts/runtime/ListLayout.h"

#include <sstream>

namespace zyn::test {

namespace {

// "D E [F]": the page's type names with the highlighted one in brackets.
std::string Picture(const TTypesModel& model) {
  // Rows() holds the rows of the shown page, so i is a place on the page and compares directly
  // with Highlight(). When Highlight() is -1 no index matches and no name gets brackets.
  std::ostringstream out;
  for (int i = 0; i < static_cast<int>(model.Rows().size()); ++i) {
    if (i > 0) out << ' ';
    const std::string name(ClipText(model.Rows()[static_cast<std::size_t>(i)].Script_Type));
    if (i == model.Highlight())
      out << '[' << name << ']';
    else
      out << name;
  }
  return out.str();
}

// Eight one-letter types over a page of three rows: the page can start at A through F, and F G H
// is the last full page. The expected pictures below all follow from these two numbers.
class BrowseModelTest : public TypesModelTest {
protected:
  void SetUp() override {
    TypesModelTest::SetUp();
    MakeModel({"A", "B", "C", "D", "E", "F", "G", "H"}, kBrowseTypesLayout);
    model_->SetPageRows(3);
    // The page size is set first, so that this call lands on [A] B C, the state from which each
    // test starts.
    model_->FirstPage();
  }
};

TEST_F(BrowseModelTest, MovesByPageAndRecord) {
  struct Case {
    const char* name;
    // Moves are kept as member pointers of the base class, so a case can list any sequence of
    // them. Their bool results are dropped here and checked in the test of the empty view.
    std::vector<bool (TBrowseModelBase::*)()> moves;
    const char* page;
  };
  using M = TBrowseModelBase;
  // A page move keeps the row of the highlight, not its record: A [B] C becomes D [E] F, and F G
  // [H] goes back to C D [E]. Where fewer than three rows remain, the page is filled from the
  // other side, so paging past D E F shows F G H and not a short G H. Once no page is left to
  // turn, the highlight goes to the outermost record.
  const Case cases[] = {
      {"first page", {}, "[A] B C"},
      {"next record inside the page", {&M::NextRecord}, "A [B] C"},
      {"next record past the page scrolls one",
       {&M::NextRecord, &M::NextRecord, &M::NextRecord},
       "B C [D]"},
      {"next page keeps the highlight's row", {&M::NextRecord, &M::NextPage}, "D [E] F"},
      {"next page near the end shows the last page",
       {&M::NextPage, &M::NextPage, &M::NextPage},
       "F G [H]"},
      {"last page", {&M::LastPage}, "F G [H]"},
      {"next record at the end stays", {&M::LastPage, &M::NextRecord}, "F G [H]"},
      {"prior record past the top scrolls one",
       {&M::LastPage, &M::PriorRecord, &M::PriorRecord, &M::PriorRecord},
       "[E] F G"},
      {"prior page from the last", {&M::LastPage, &M::PriorPage}, "C D [E]"},
      {"prior page near the start shows the first",
       {&M::NextRecord, &M::NextPage, &M::PriorPage, &M::PriorPage},
       "[A] B C"},
      {"prior record at the start stays", {&M::PriorRecord}, "[A] B C"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One model serves all the cases, so each starts again from the first page.
    model_->FirstPage();
    for (auto move : c.moves) ((*model_).*move)();
    EXPECT_EQ(Picture(*model_), c.page);
  }
}

TEST_F(BrowseModelTest, ScrollingKeepsTheHighlightOnItsRecord) {
  struct Case {
    const char* name;
    int firstMoves;  // NextRecord before scrolling
    std::vector<int> scrolls;
    const char* page;
  };
  // The highlight moves just when its record leaves the page, and the record it left is not
  // remembered. In the fourth case C is highlighted, 3 down gives [D] E F, and 3 up gives A B C,
  // where D has dropped off below, so C takes over. In the fifth, 5 down puts F first and 2 up
  // gives D E F, with F as the last row.
  const Case cases[] = {
      {"down one, highlight still shown", 2, {1}, "B [C] D"},
      {"down past the highlight takes the first row", 0, {2}, "[C] D E"},
      {"down beyond the end stops at the last page", 0, {4, 4}, "[F] G H"},
      {"down then up again", 2, {3, -3}, "A B [C]"},
      {"up past the highlight takes the last row", 0, {5, -2}, "D E [F]"},
      {"up at the start does nothing", 1, {-1}, "A [B] C"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    model_->FirstPage();
    for (int i = 0; i < c.firstMoves; ++i) model_->NextRecord();
    for (int rows : c.scrolls) model_->ScrollRows(rows);
    EXPECT_EQ(Picture(*model_), c.page);
  }
}

TEST_F(BrowseModelTest, EdgesAreKnown) {
  EXPECT_TRUE(model_->AtFirstRow());
  EXPECT_FALSE(model_->AtLastRow());
  EXPECT_FALSE(model_->AllRowsShown());
  // Eight rows hold all eight types. The answer must change at once, without a Refill between.
  model_->SetPageRows(8);
  EXPECT_TRUE(model_->AllRowsShown());
  model_->SetPageRows(3);
  model_->LastPage();
  EXPECT_TRUE(model_->AtLastRow());
  EXPECT_FALSE(model_->AtFirstRow());
}

TEST_F(BrowseModelTest, LocatorFindsFirstNotLess) {
  struct Case {
    const char* key;
    const char* page;
  };
  // The key is compared without regard to case. A key beyond the last type, such as z, lands on
  // that last type, and a find near the end fills the page backwards, so h shows F G [H] and not H
  // alone.
  const Case cases[] = {
      {"d", "[D] E F"}, {"D", "[D] E F"}, {"a", "[A] B C"}, {"h", "F G [H]"}, {"z", "F G [H]"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // There is no return to the first page between cases: a result must not depend on where the
    // previous search left the page, as when a follows D.
    model_->Locate(c.key);
    const std::optional<TTypesRecord> current = model_->Current();
    ASSERT_TRUE(current.has_value());
    // The expected type is the one letter after the bracket: "F G [H]" gives "H". This works
    // because the fixture's type names are one letter long.
    const std::string expected = std::string(c.page).substr(std::string(c.page).find('[') + 1, 1);
    EXPECT_EQ(std::string(ClipText(current->Script_Type)), expected);
    EXPECT_EQ(Picture(*model_), c.page) << "the page shown around the found type";
  }
}

TEST_F(BrowseModelTest, RefillKeepsHighlightedRecordAcrossChanges) {
  model_->NextRecord();  // A [B] C
  AddType("AA", "X");    // lands before B
  model_->Refill();
  // B keeps both its highlight and its row, the second. The row above it is now AA, so A has moved
  // off the page.
  EXPECT_EQ(Picture(*model_), "AA [B] C");
}

TEST_F(BrowseModelTest, RefillAfterDeletingHighlightedMovesToNext) {
  model_->NextRecord();
  const TTypesRecord b = *model_->Current();
  // The store deletes B behind the model's back, and the model learns of it at the Refill. The
  // search for B's place then ends on the next type in order, C.
  ASSERT_TRUE(Store().DeleteType(b).Ok());
  model_->Refill();
  EXPECT_EQ(std::string(ClipText(model_->Current()->Script_Type)), "C");
}

TEST_F(BrowseModelTest, RefillAtHighlightsGivenRecord) {
  // Ee sorts between E and F, outside the shown A B C, so RefillAt has to move the page as well as
  // the highlight.
  const TTypesRecord added = AddType("Ee", "Y");
  model_->RefillAt(added);
  ASSERT_TRUE(model_->Current().has_value());
  EXPECT_EQ(model_->Current()->Id, added.Id);
}

TEST_F(BrowseModelTest, EmptyViewHasNoHighlight) {
  for (const TTypesRecord& r : types_) ASSERT_TRUE(Store().DeleteType(r).Ok());
  model_->Refill();
  // With no rows the highlight is -1, moves report false, and both edges hold at the same time.
  EXPECT_EQ(model_->Highlight(), -1);
  EXPECT_FALSE(model_->NextRecord());
  EXPECT_FALSE(model_->NextPage());
  EXPECT_TRUE(model_->AtFirstRow());
  EXPECT_TRUE(model_->AtLastRow());
}

TEST_F(BrowseModelTest, CellsFollowTheLayout) {
  EXPECT_EQ(model_->columnCount(), 2);
  EXPECT_EQ(model_->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
            QStringLiteral("Script Type"));
  EXPECT_EQ(model_->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
            QStringLiteral("File Extension"));
  // Cell rows count from the top of the page, which is the first page here. The extension X comes
  // from the fixture, as MakeModel was given type names alone.
  EXPECT_EQ(model_->data(model_->index(0, 0), Qt::DisplayRole).toString(), QStringLiteral("A"));
  EXPECT_EQ(model_->data(model_->index(0, 1), Qt::DisplayRole).toString(), QStringLiteral("X"));
}

}  // namespace

}  // namespace zyn::test
