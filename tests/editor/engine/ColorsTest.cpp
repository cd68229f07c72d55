// The colour pair and its UseDefault rule.
#include "editor/engine/Colors.h"

#include "editor/engine/Caret.h"

#include <gtest/gtest.h>

using namespace zyn;

namespace {

// Checks how a TZynColors pair keeps its UseDefault flag and how often it reports a change.
// CountedColors counts the calls of OnColorChange, starting after the base is built, so a new
// object shows 0. Each table row runs one action on a fresh object and compares colours, flag and
// count; the later tests cover Assign and the colour values.
struct CountedColors : TZynColors {
  CountedColors() : TZynColors(clHighlightText, clHighlight) {
    OnColorChange = [this] { ++changes; };
  }
  int changes = 0;
};

TEST(TZynColors, UseDefaultFollowsTheColours) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*act)(TZynColors&);
    TZynColor text, back;
    bool useDefault;
    int changes;
  };
  // Setting a colour to the value it has reports nothing, while turning UseDefault on reports once
  // even if it is on already. So white text, black back and UseDefault together give 3, although
  // the last step resets two colours.
  const Case cases[] = {
      {"new", [](TZynColors&) {}, clHighlightText, clHighlight, true, 0},
      {"same colour again", [](TZynColors& c) { c.SetTextColor(clHighlightText); }, clHighlightText,
       clHighlight, true, 0},
      {"text unlike its default", [](TZynColors& c) { c.SetTextColor(clWhite); }, clWhite,
       clHighlight, false, 1},
      {"back unlike its default", [](TZynColors& c) { c.SetBackColor(clBlack); }, clHighlightText,
       clBlack, false, 1},
      {"back set to the text default", [](TZynColors& c) { c.SetBackColor(clHighlightText); },
       clHighlightText, clHighlightText, false, 1},
      {"text back to its default leaves UseDefault off",
       [](TZynColors& c) {
         c.SetTextColor(clWhite);
         // Both colours equal their defaults again, but the flag stays off; of the actions here,
         // only SetUseDefault(true) turns it back on.
         c.SetTextColor(clHighlightText);
       },
       clHighlightText, clHighlight, false, 2},
      {"UseDefault brings both back",
       [](TZynColors& c) {
         c.SetTextColor(clWhite);
         c.SetBackColor(clBlack);
         c.SetUseDefault(true);
       },
       clHighlightText, clHighlight, true, 3},
      {"UseDefault off keeps the colours",
       [](TZynColors& c) {
         c.SetTextColor(clWhite);
         c.SetUseDefault(false);
       },
       clWhite, clHighlight, false, 1},
      {"UseDefault on while on tells again", [](TZynColors& c) { c.SetUseDefault(true); },
       clHighlightText, clHighlight, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CountedColors colors;
    c.act(colors);
    EXPECT_EQ(colors.TextColor(), c.text);
    EXPECT_EQ(colors.BackColor(), c.back);
    EXPECT_EQ(colors.UseDefault(), c.useDefault);
    EXPECT_EQ(colors.changes, c.changes);
  }
}

TEST(TZynColors, AssignTakesColoursThroughTheSetters) {
  CountedColors target;
  TZynColors source(clBlack, clWhite);
  // Each of the two colours differs from the target's and goes through its own setter, so the
  // count is 2 and UseDefault goes off.
  target.Assign(source);
  EXPECT_EQ(target.TextColor(), clBlack);
  EXPECT_EQ(target.BackColor(), clWhite);
  EXPECT_FALSE(target.UseDefault());
  EXPECT_EQ(target.changes, 2);
  // Its own defaults stay.
  EXPECT_EQ(target.DefaultTextColor(), clHighlightText);

  TZynCaretRef caret = TZynCaret::Create();
  try {
    // A caret is no colour pair, so Assign must throw, with both class names in the message;
    // returning normally reaches FAIL.
    target.Assign(*caret);
    FAIL() << "no exception";
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "Cannot assign a TZynCaret to a TZynColors");
  }
}

TEST(TZynColors, SystemColoursAreMarked) {
  EXPECT_TRUE(IsSystemColor(clHighlight));
  // The top bit marks a system colour and the low byte holds its index, 0x0D for clHighlight.
  EXPECT_EQ(static_cast<std::uint32_t>(clHighlight), 0x8000000Du);
  EXPECT_FALSE(IsSystemColor(clWhite));
  // Red goes in the lowest byte: 0x12, then 0x34 shifted by 8 bits and 0x56 by 16, give 0x563412.
  EXPECT_EQ(RgbColor(0x12, 0x34, 0x56), 0x563412);
}

}  // namespace
