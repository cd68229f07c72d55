// The About window: its texts and picture, OK, and the web-address button starting URLGO with
// the address of the settings file through the launcher seam.
#include "WindowTestFixture.h"

#include "scripts/kit/WindowRuntime.h"
#include "scripts/windows/AboutBox.h"
#include "scripts/windows/ScriptsPicture.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

namespace zyn::test {

namespace {

// Opens the About window from the menu of the test's main frame and checks what it shows, how it
// closes and what its web button starts. The fixture records command lines and messages, so a
// click on the button can be judged by the command line it would run. The settings are shared by
// the cases of a test, and a stored address stays until the next one replaces it.
class AboutBoxTest : public WindowTest {
protected:
  // Gives null, after a recorded failure, when no About window became active, so callers assert
  // the result before they use it.
  TAboutBox* Open() {
    Choose("About Script Manager");
    auto* box = Active<TAboutBox>();
    EXPECT_NE(box, nullptr);
    return box;
  }
};

TEST_F(AboutBoxTest, ShowsItsTextsTopToBottomWithThePicture) {
  TAboutBox* box = Open();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->windowTitle().startsWith(QStringLiteral(" Zyn Script Manager ")));
  EXPECT_GT(box->windowTitle().size(), QStringLiteral(" Zyn Script Manager ").size())
      << "the maker's notice follows";
  QStringList texts;
  bool picture = false;
  // The labels are gathered with their heights because the order in which findChildren returns
  // them need not be the order on screen.
  std::vector<std::pair<int, QString>> byHeight;
  for (QLabel* label : box->findChildren<QLabel*>()) {
    if (!label->pixmap().isNull()) {
      picture = true;
      byHeight.emplace_back(label->y(), QStringLiteral("<picture>"));
    } else {
      byHeight.emplace_back(label->y(), label->text());
    }
  }
  // Only the height is compared, so labels at the same height would come out in no fixed order.
  // The checks by position below need each label on a line of its own.
  std::sort(byHeight.begin(), byHeight.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [y, text] : byHeight) texts << text;
  EXPECT_TRUE(picture);
  ASSERT_EQ(texts.size(), 6);
  EXPECT_EQ(texts[0], QStringLiteral("Zyn Script Manager"));
  EXPECT_EQ(texts[1], QStringLiteral("<picture>"));
  EXPECT_EQ(texts[2], QStringLiteral("Version 2.0, December 2026"));
  EXPECT_EQ(texts[3], QStringLiteral("64-bit Release"));
  EXPECT_FALSE(texts[4].isEmpty());
  EXPECT_FALSE(texts[5].isEmpty());
  // The limit holds for the last two texts together, not for each of them.
  EXPECT_LT(texts[5].size() + texts[4].size(), 160);
  EXPECT_FALSE(ScriptsPicture().isNull());
  EXPECT_TRUE(box->OkButton()->isDefault());
  EXPECT_GT(box->WebButton()->y(), box->OkButton()->y());
}

TEST_F(AboutBoxTest, OkAndEnterCloseItAndNoPositionIsKept) {
  struct Case {
    const char* name;
    std::function<void(TAboutBox*)> close;
  };
  const Case cases[] = {
      {"OK clicked", [](TAboutBox* b) { QTest::mouseClick(b->OkButton(), Qt::LeftButton); }},
      {"Enter", [](TAboutBox* b) { QTest::keyClick(b, Qt::Key_Return); }},
      {"Escape", [](TAboutBox* b) { QTest::keyClick(b, Qt::Key_Escape); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TAboutBox* box = Open();
    ASSERT_NE(box, nullptr);
    // The window is moved away from where it opened, so there would be a new position to store if
    // closing it kept one.
    box->parentWidget()->move(50, 60);
    c.close(box);
    Settle();
    EXPECT_TRUE(Frame().MdiArea()->subWindowList().isEmpty());
    EXPECT_EQ(ProgramSettings().Get("AboutBox", "XPos"), std::nullopt);
  }
  EXPECT_TRUE(commandLines_.empty());
}

TEST_F(AboutBoxTest, TheWebButtonStartsUrlgoWithTheAddressOfTheSettings) {
  struct Case {
    const char* name;
    const char* stored;  // nullptr: nothing in SCRIPTS.INI
    const char* caption;
    std::vector<std::string> started;
  };
  // The order matters: the case with nothing stored must come first, because later cases write the
  // setting and none removes it. The caption shows a set address as it stands, even one that the
  // button then refuses to start.
  const Case cases[] = {
      {"nothing set: the placeholder",
       nullptr,
       kPlaceholderWebAddress,
       {std::string("URLGO.EXE ") + kPlaceholderWebAddress}},
      {"an address set",
       "https://zyn.example.org/scripts",
       "https://zyn.example.org/scripts",
       {"URLGO.EXE https://zyn.example.org/scripts"}},
      {"blank counts as unset",
       "   ",
       kPlaceholderWebAddress,
       {std::string("URLGO.EXE ") + kPlaceholderWebAddress}},
      {"no web address: shown, never started", "file:///etc/passwd", "file:///etc/passwd", {}},
      {"a blank would add an argument", "http://a.example b", "http://a.example b", {}},
      {"a quote would too", "http://a.example/\"x", "http://a.example/\"x", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.stored != nullptr) {
      ASSERT_TRUE(ProgramSettings().Set(kWebAddressSection, kWebAddressKey, c.stored));
    }
    // Launches of the case before are dropped, so an empty expected list means that this click
    // started nothing.
    commandLines_.clear();
    TAboutBox* box = Open();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->WebButton()->text(), QString::fromUtf8(c.caption));
    QTest::mouseClick(box->WebButton(), Qt::LeftButton);
    Settle();
    EXPECT_EQ(commandLines_, c.started);
    EXPECT_TRUE(messages_.empty()) << "an address that cannot be opened fails silently";
    EXPECT_EQ(Active<TAboutBox>(), box) << "the window stays open";
    // Closing the box here leaves the next case to open a new one, whose caption is made from the
    // address stored for that case.
    box->OkButton()->click();
    Settle();
  }
}

TEST_F(AboutBoxTest, SeveralCanBeOpenAtOnce) {
  TAboutBox* first = Open();
  TAboutBox* second = Open();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // The second choice must make a new window instead of bringing the first to the front.
  EXPECT_NE(first, second);
  EXPECT_EQ(Frame().MdiArea()->subWindowList().size(), 2);
}

}  // namespace

}  // namespace zyn::test
