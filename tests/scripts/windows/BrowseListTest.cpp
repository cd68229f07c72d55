// The list control: column widths in dialog units from the layout string, resizable
// columns read back into the layout, and the keys that move the highlight.
#include "WindowTestFixture.h"

#include "scripts/kit/BrowseList.h"
#include "scripts/kit/BrowseModel.h"
#include "scripts/kit/ToolbarCommands.h"
#include "scripts/runtime/ListLayout.h"

#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <QWheelEvent>

namespace zyn::test {

namespace {

// Drives a TBrowseList over a model of six types, A to F, and checks that the control and the
// model stay in step. The layout string given to the model sets the columns, and a resized column
// is read back from the control as a layout. Keys, clicks, the wheel and toolbar commands go in at
// the control, and the tests then read the model's highlight, current record and page.
class BrowseListTest : public TypesModelTest {
protected:
  void SetUp() override {
    TypesModelTest::SetUp();
    MakeModel({"A", "B", "C", "D", "E", "F"},
              "80L(2)|M~Script Type~L(2)@s20@60R(2)|~File Extension~@s4@");
    list_ = std::make_unique<TBrowseList>();
    list_->SetModel(model_.get());
    list_->resize(400, 300);
    list_->show();
    // The first page is read after the list has its size and is shown, because the number of rows
    // in a page follows the height of the list.
    model_->FirstPage();
    Settle();
  }
  void TearDown() override {
    // The list works on a plain pointer to the model, so it goes before the base class takes the
    // model down.
    list_.reset();
    TypesModelTest::TearDown();
  }
  std::unique_ptr<TBrowseList> list_;
};

TEST_F(BrowseListTest, ColumnsFollowTheLayoutString) {
  const QHeaderView* header = list_->View()->header();
  // A horizontal dialog unit is a quarter of the list font's average character width.
  const double unit = list_->View()->fontMetrics().averageCharWidth() / 4.0;
  ASSERT_GT(unit, 0.0);
  // With an average character width of 8 pixels the unit is 2, so 80 units make 160 pixels and 60
  // make 120. The tolerance of one pixel leaves room for rounding to whole pixels.
  EXPECT_NEAR(header->sectionSize(0), 80 * unit, 1.0);
  EXPECT_NEAR(header->sectionSize(1), 60 * unit, 1.0);
  EXPECT_EQ(header->sectionResizeMode(0), QHeaderView::Interactive);
  EXPECT_EQ(header->sectionResizeMode(1), QHeaderView::Fixed) << "no M: the user cannot resize it";
  // The role's value can carry a vertical alignment too, so only the horizontal part is compared.
  EXPECT_EQ(model_->data(model_->index(0, 1), Qt::TextAlignmentRole).value<Qt::Alignment>() &
                Qt::AlignHorizontal_Mask,
            Qt::AlignRight);
  EXPECT_EQ(model_->headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>() &
                Qt::AlignHorizontal_Mask,
            Qt::AlignRight)
      << "a header without its own alignment follows its column";
}

TEST_F(BrowseListTest, WidenedColumnIsReadBackInDialogUnits) {
  const int average = list_->View()->fontMetrics().averageCharWidth();
  // Dialog units to pixels: times the average width, divided by four, with the 2 added to round to
  // the nearest. For 120 units and a width of 7 that is 842 / 4 = 210 pixels, which has to come
  // back as exactly 120.
  list_->View()->header()->resizeSection(0, (120 * average + 2) / 4);
  const TListLayout layout = list_->CurrentLayout();
  EXPECT_EQ(layout.columns[0].width, 120);
  EXPECT_EQ(layout.columns[1].width, 60);
  // Only the first number differs from the layout the model was made with; alignments, pictures
  // and header texts come through the round trip unchanged.
  EXPECT_EQ(FormatListLayout(layout), "120L(2)|M~Script Type~L(2)@s20@60R(2)|~File Extension~@s4@");
}

TEST_F(BrowseListTest, KeysAndToolbarMovesReachTheModel) {
  struct Case {
    const char* name;
    std::function<void()> act;
    // The row expected to be highlighted, or -1 where the record reached is checked instead.
    int row;
  };
  QWidget* view = list_->View();
  // The cases build on each other: Down goes from row 0 to 1, Up returns to 0, the letter jumps to
  // type D and the toolbar command goes back to the top.
  const Case cases[] = {
      {"Down", [view] { QTest::keyClick(view, Qt::Key_Down); }, 1},
      {"Up", [view] { QTest::keyClick(view, Qt::Key_Up); }, 0},
      {"locator key", [view] { QTest::keyClick(view, Qt::Key_D); }, -1},
      {"toolbar first page", [this] { list_->TakeNavigation(cmdFirstPage); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.act();
    if (c.row >= 0)
      EXPECT_EQ(model_->Highlight(), c.row);
    else
      EXPECT_EQ(ClipText(model_->Current()->Script_Type), "D");
    EXPECT_EQ(list_->View()->currentIndex().row(), model_->Highlight())
        << "the view shows the highlight";
  }
  EXPECT_FALSE(list_->TakeNavigation(cmdInsert)) << "not a move";
}

TEST_F(BrowseListTest, TheWheelScrollsTheRowsNotTheHighlight) {
  // Two rows to a page leave most of the six types outside the window, so that scrolling can push
  // the highlighted one out.
  model_->SetPageRows(2);
  model_->FirstPage();
  model_->NextRecord();  // A [B]
  const auto wheel = [this](int angle) {
    QWidget* area = list_->View()->viewport();
    QWheelEvent event(QPointF(10, 10), area->mapToGlobal(QPointF(10, 10)), QPoint(),
                      QPoint(0, angle), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent delivers the event before it returns, so the model can be checked right after each
    // turn.
    QApplication::sendEvent(area, &event);
  };
  wheel(-40);  // a third of a notch down: one row
  EXPECT_EQ(ClipText(model_->Current()->Script_Type), "B") << "the highlight stays on B";
  EXPECT_EQ(model_->Highlight(), 0);
  wheel(-120);  // a notch: three rows, B scrolls off and the first row is highlighted
  EXPECT_EQ(ClipText(model_->Current()->Script_Type), "E");
  // Three rows up from E F shows B C. The highlight moves to C, the last row, because that is the
  // edge at which E left.
  wheel(120);
  EXPECT_EQ(ClipText(model_->Current()->Script_Type), "C") << "E scrolled off the bottom";
  EXPECT_EQ(list_->View()->currentIndex().row(), model_->Highlight());
}

TEST_F(BrowseListTest, ClickMovesTheHighlight) {
  const QRect second = list_->View()->visualRect(model_->index(2, 0));
  // visualRect answers in coordinates of the viewport, so the click has to go to the viewport and
  // not to the view around it.
  QTest::mouseClick(list_->View()->viewport(), Qt::LeftButton, {}, second.center());
  EXPECT_EQ(model_->Highlight(), 2);
}

TEST_F(BrowseListTest, DoubleClickActivatesTheRow) {
  int activated = 0;
  QObject::connect(list_.get(), &TBrowseList::RowActivated, [&activated] { ++activated; });
  const QRect row = list_->View()->visualRect(model_->index(3, 0));
  // A double click is a click and then the second press.
  QTest::mouseClick(list_->View()->viewport(), Qt::LeftButton, {}, row.center());
  QTest::mouseDClick(list_->View()->viewport(), Qt::LeftButton, {}, row.center());
  // One activation in all: the single click before the double click moves the highlight but must
  // not activate the row.
  EXPECT_EQ(activated, 1);
  EXPECT_EQ(model_->Highlight(), 3);
}

TEST_F(BrowseListTest, PageFollowsTheHeightOfTheList) {
  list_->resize(400, 120);
  Settle();
  const std::size_t small = model_->PageRows();
  list_->resize(400, 400);
  Settle();
  // Compared with the smaller height and not with a fixed number, since the row height depends on
  // the font in use.
  EXPECT_GT(model_->PageRows(), small);
  EXPECT_EQ(model_->Rows().size(), 6u) << "all six types fit";
}

}  // namespace

}  // namespace zyn::test
