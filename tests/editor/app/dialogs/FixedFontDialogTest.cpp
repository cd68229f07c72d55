// The Font dialog: only fixed-pitch families, any size, the effects, and the editor's error
// for a family it refuses.
#include "DialogTestSupport.h"
#include "editor/app/dialogs/FixedFontDialog.h"
#include "editor/engine/ZynExceptions.h"
#include "editor/widget/QtFixedFamilies.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace zyn;
using namespace zyn::test;

namespace {

// Tests the font dialog in two ways, starting from the fixture's font. Some tests build the dialog
// directly, without running it, and read or fill its fields. The others call AskFixedFont, which
// blocks while the dialog is up, so a watcher set up beforehand types and clicks in it. That call
// ends in one of three ways: the chosen font, an empty optional after cancel, or EInvalidFixedFont
// for a family that is refused.
struct TFontFixture {
  TFontFixture() {
    TestApplication();
    LoadQtFixedFontFamilies();
  }
  TZynFont initial{FixedFontFamilies().front(), 10, clWindowText, 0};
};

TEST(TFixedFontDialog, ListsOnlyTheFamiliesTheFixedFontTakes) {
  TFontFixture f;
  TFixedFontDialog dialog(f.initial);
  QListWidget* list = dialog.FamilyList();
  // Equal counts together with the check of each entry below rule out both a missing family and an
  // extra one that is not fixed.
  ASSERT_EQ(list->count(), static_cast<int>(FixedFontFamilies().size()));
  for (int i = 0; i < list->count(); ++i) {
    SCOPED_TRACE(list->item(i)->text().toStdString());
    EXPECT_TRUE(IsFixedFont(list->item(i)->text().toStdString()));
  }
  EXPECT_TRUE(list->findItems("DejaVu Sans", Qt::MatchExactly).isEmpty())
      << "a proportional family is not offered";
  // With nothing edited, the dialog gives back the font it was opened with.
  EXPECT_EQ(dialog.SelectedFont(), f.initial);
}

TEST(TFixedFontDialog, TheChosenFontWithItsEffects) {
  TFontFixture f;
  TZynFont chosen;
  {
    const TModalWatcher<TFixedFontDialog> watcher([](TFixedFontDialog& dialog) {
      TypeInto(dialog.FamilyEdit(), "dejavu sans mono");
      TypeInto(dialog.SizeEdit(), "131");
      // Row 3 is bold with italic; the underline comes from its own check box, and the style
      // checked below combines the three flags.
      dialog.StyleList()->setCurrentRow(3);
      Tick(dialog.UnderlineBox());
      dialog.ColorBox()->setCurrentIndex(dialog.ColorBox()->findText("Red"));
      QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    });
    // Should the dialog yield nothing, the default font makes the checks below fail instead of
    // reading an empty optional.
    chosen = AskFixedFont(nullptr, f.initial).value_or(TZynFont{});
  }
  EXPECT_EQ(chosen.Name, "DejaVu Sans Mono") << "the list's spelling";
  EXPECT_EQ(chosen.Size, 131) << "no size limit";
  EXPECT_EQ(chosen.Style, fsBold | fsItalic | fsUnderline);
  EXPECT_EQ(chosen.Color, RgbColor(255, 0, 0));
}

TEST(TFixedFontDialog, ASizeThatIsNoNumberKeepsOkOff) {
  TFontFixture f;
  TFixedFontDialog dialog(f.initial);
  // 0 and -4 do parse as numbers but are no usable sizes, so OK has to stay off for them too.
  for (const char* size : {"0", "abc", "-4", ""}) {
    SCOPED_TRACE(size);
    TypeInto(dialog.SizeEdit(), size);
    EXPECT_FALSE(dialog.OkButton()->isEnabled());
  }
  // The same dialog had OK switched off by the cases before, so this shows that a valid size
  // switches it on again.
  TypeInto(dialog.SizeEdit(), "9");
  EXPECT_TRUE(dialog.OkButton()->isEnabled());
}

TEST(TFixedFontDialog, AProportionalFamilyTypedInIsRefusedWithTheEditorsError) {
  TFontFixture f;
  const TModalWatcher<TFixedFontDialog> watcher([](TFixedFontDialog& dialog) {
    TypeInto(dialog.FamilyEdit(), "DejaVu Sans");
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
  });
  try {
    (void)AskFixedFont(nullptr, f.initial);
    // The refusal has to reach the caller of AskFixedFont as an exception; returning normally is
    // the failure.
    ADD_FAILURE() << "the font was taken";
  } catch (const EInvalidFixedFont& e) {
    EXPECT_STREQ(e.what(), "Invalid font assignment. Font must be a fixed font");
  }
}

TEST(TFixedFontDialog, CancelChoosesNothing) {
  TFontFixture f;
  const TModalWatcher<TFixedFontDialog> watcher(
      [](TFixedFontDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
  EXPECT_FALSE(AskFixedFont(nullptr, f.initial).has_value());
}

}  // namespace
