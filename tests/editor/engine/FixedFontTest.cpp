// The fixed-pitch family list and the fixed font's refusal of other families.
#include "editor/engine/FixedFont.h"

#include "editor/engine/Colors.h"
#include "editor/engine/ZynExceptions.h"

#include <gtest/gtest.h>

using namespace zyn;

namespace {}  // namespace

void PrintTo(const TZynFont& f, std::ostream* out) {
  *out << '"' << f.Name << "\" " << f.Size << "pt colour " << f.Color << " style " << int(f.Style);
}

namespace {

// Reports just the names handed to it, so the tests do not depend on the fonts installed.
class ListedFamilies : public IFixedFamilySource {
public:
  explicit ListedFamilies(std::vector<std::string> families) : families(std::move(families)) {}
  std::vector<std::string> FixedPitchFamilies() const override { return families; }

private:
  std::vector<std::string> families;
};

// Loads the test's family list before the fixture's font is made, as the program does
// before it makes any editor.
struct ThreeMonoFamilies {
  ThreeMonoFamilies() {
    LoadFixedFontFamilies(
        ListedFamilies({"DejaVu Sans Mono", "Liberation Mono", "Courier 10 Pitch"}));
  }
};

// Base classes are constructed before members, so the list is loaded by the time font is made;
// SetUp would be too late, as it runs on the finished object.
class FixedFontTest : public ::testing::Test, protected ThreeMonoFamilies {
protected:
  void SetUp() override {
    // Set once the font exists, so changes counts only what happens after its construction.
    font.OnChange = [this] { ++changes; };
  }
  // The family list outlives the fixture. Loading an empty one brings back the fallback family, so
  // no test inherits these three names.
  void TearDown() override { LoadFixedFontFamilies(ListedFamilies({})); }

  TZynFixedFont font;
  int changes = 0;
};

TEST_F(FixedFontTest, StartsWithTheFirstFamily) {
  // The first in the order the source gave, not by alphabet, which would put "Courier 10 Pitch"
  // first.
  EXPECT_EQ(font.Name(), "DejaVu Sans Mono");
  EXPECT_EQ(font.Size(), 8);
  EXPECT_EQ(font.Color(), clWindowText);
  EXPECT_EQ(font.Style(), 0);
}

TEST_F(FixedFontTest, NameTakesOnlyListedFamiliesSilently) {
  struct Case {
    const char* name;
    const char* expected;
    int changes;
  };
  const Case cases[] = {
      {"Liberation Mono", "Liberation Mono", 1},
      {"DejaVu Sans", "DejaVu Sans Mono", 0},       // proportional
      {"dejavu sans mono", "DejaVu Sans Mono", 0},  // other letter case
      {"Fixedsys", "DejaVu Sans Mono", 0},          // not on this system
      {"", "DejaVu Sans Mono", 0},
      {"DejaVu Sans Mono", "DejaVu Sans Mono", 1},  // the same family still tells
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new font for each case, so a refused name is seen to leave the starting family, whatever
    // the case before it did.
    TZynFixedFont f;
    int count = 0;
    f.OnChange = [&count] { ++count; };
    EXPECT_NO_THROW(f.SetName(c.name));
    EXPECT_EQ(f.Name(), c.expected);
    EXPECT_EQ(count, c.changes);
  }
}

TEST_F(FixedFontTest, DocumentWindowsFixedsysRequestKeepsAFixedFamily) {
  font.SetName("Fixedsys");
  font.SetSize(10);
  EXPECT_EQ(font.Name(), "DejaVu Sans Mono");
  EXPECT_EQ(font.Size(), 10);
  EXPECT_TRUE(IsFixedFont(font.Name()));
}

TEST_F(FixedFontTest, SettersTellEveryChange) {
  font.SetColor(clBlack);
  font.SetSize(12);
  font.SetSize(0);
  font.SetSize(-3);
  font.SetStyle(fsBold | fsItalic);
  // Five setter calls but three notices: sizes 0 and -3 are ignored without a notice, and the size
  // stays 12.
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(font.Font(), TZynFont("DejaVu Sans Mono", 12, clBlack, fsBold | fsItalic));
}

TEST_F(FixedFontTest, AssignCopiesAnotherFixedFont) {
  TZynFixedFont other;
  other.SetName("Courier 10 Pitch");
  other.SetColor(clGray);
  other.SetSize(14);
  other.SetStyle(fsUnderline);
  font.Assign(other);
  EXPECT_EQ(font.Font(), TZynFont("Courier 10 Pitch", 14, clGray, fsUnderline));
  // Four attributes are copied, yet the listener is told once.
  EXPECT_EQ(changes, 1);
}

TEST_F(FixedFontTest, AssignOfAFixedFontWhoseFamilyLeftTheListKeepsTheName) {
  TZynFixedFont other;
  // Has to come before the shorter list is loaded, because SetName ignores a family that is not
  // listed.
  other.SetName("Courier 10 Pitch");
  other.SetSize(14);
  font.SetName("Liberation Mono");
  LoadFixedFontFamilies(ListedFamilies({"Liberation Mono"}));
  font.Assign(other);
  EXPECT_EQ(font.Name(), "Liberation Mono");
  EXPECT_EQ(font.Size(), 14);
}

TEST_F(FixedFontTest, AssignRefusesProportionalFontsAndOtherObjects) {
  font.SetSize(10);
  // SetSize above was already counted; from here on a refused Assign must add nothing.
  changes = 0;
  const TZynFont before = font.Font();
  try {
    // A plain font with an unlisted family throws, unlike SetName, which ignores the name. The
    // size 12 must not get through either, hence the comparison with before.
    font.Assign(TZynFont("DejaVu Sans", 12));
    FAIL() << "no exception";
  } catch (const EInvalidFixedFont& e) {
    EXPECT_STREQ(e.what(), "Invalid font assignment. Font must be a fixed font");
  }
  try {
    font.Assign(TZynColors(clBlack, clWhite));
    FAIL() << "no exception";
  } catch (const EInvalidFontParam& e) {
    EXPECT_STREQ(e.what(), "Invalid font assignemnt. Font must be a TFont or TZynFixedFont");
  }
  EXPECT_EQ(font.Font(), before);
  EXPECT_EQ(changes, 0);
  font.Assign(TZynFont("Liberation Mono", 11, clBlack, fsBold));
  EXPECT_EQ(font.Font(), TZynFont("Liberation Mono", 11, clBlack, fsBold));
  EXPECT_EQ(changes, 1);
}

TEST(FixedFontFamilies, ComparisonRespectsCaseAndAnEmptySystemFallsBack) {
  LoadFixedFontFamilies(ListedFamilies({"Mono A", "Mono B"}));
  EXPECT_TRUE(IsFixedFont("Mono B"));
  EXPECT_FALSE(IsFixedFont("mono b"));
  // The whole name has to match; being the beginning of a listed name is not enough.
  EXPECT_FALSE(IsFixedFont("Mono"));
  EXPECT_EQ(FixedFontFamilies(), (std::vector<std::string>{"Mono A", "Mono B"}));

  // An empty source does not leave the list empty: it then holds the one name "Monospace", so a
  // new font still has a first family to start with.
  LoadFixedFontFamilies(ListedFamilies({}));
  EXPECT_EQ(FixedFontFamilies(), (std::vector<std::string>{"Monospace"}));
  TZynFixedFont font;
  EXPECT_EQ(font.Name(), "Monospace");
}

}  // namespace
