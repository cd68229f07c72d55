// The source box coloured by the script's extension: the language state carried from line
// to line, and plain text for an unknown extension.
#include "scripts/windows/SourceColouring.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>

using namespace zyn;

namespace {

// The colour the box shows the character at pos of line (0-based) in; the text's own
// colour (invalid) where no style colours it.
QColor ColourAt(const QPlainTextEdit& box, int line, int pos) {
  const QTextBlock block = box.document()->findBlockByNumber(line);
  for (const QTextLayout::FormatRange& r : block.layout()->formats())
    if (pos >= r.start && pos < r.start + r.length) return r.format.foreground().color();
  return {};
}

TEST(TSourceColouring, ExtensionNamesTheLanguage) {
  struct Case {
    const char* name;
    const char* extension;
    const char* language;
  };
  const Case cases[] = {
      {"C", "C", "c.lang"},
      {".py", ".py", "python.lang"},
      {"sh with blanks", " sh ", "sh.lang"},
      {"unknown", "QQZZ", ""},
      {"blank", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LanguageOfExtension(QString::fromUtf8(c.extension)), c.language);
  }
}

TEST(TSourceColouring, CommentStateRunsAcrossLinesAndFollowsEdits) {
  QPlainTextEdit box;
  box.setPlainText(QStringLiteral("/* a\nb */ int x;\nint y;"));
  auto* colouring = new TSourceColouring(box);
  colouring->SetExtension(QStringLiteral("c"));
  ASSERT_EQ(colouring->Language(), "c.lang");
  const QColor comment = ColourAt(box, 0, 0);
  ASSERT_TRUE(comment.isValid());
  EXPECT_EQ(ColourAt(box, 1, 0), comment);
  const QColor type = ColourAt(box, 1, 5);
  EXPECT_TRUE(type.isValid());
  EXPECT_NE(type, comment);
  EXPECT_EQ(ColourAt(box, 2, 0), type);

  // Removing the comment's opening leaves its second line out of the comment.
  QTextCursor cursor(box.document());
  cursor.deleteChar();
  cursor.deleteChar();
  EXPECT_NE(ColourAt(box, 1, 0), comment);

  colouring->SetExtension(QStringLiteral("qqzz"));
  EXPECT_EQ(colouring->Language(), "");
  EXPECT_FALSE(ColourAt(box, 1, 5).isValid());
}

// A dark palette that comes after the text was coloured (a desktop theme, a style sheet
// applied when the box is shown) colours it again from the dark table.
TEST(TSourceColouring, ANewPaletteColoursTheTextAgain) {
  QPlainTextEdit box;
  box.setPlainText(QStringLiteral("int x; /* note */"));
  auto* colouring = new TSourceColouring(box);
  colouring->SetExtension(QStringLiteral("c"));
  const QColor onLight = ColourAt(box, 0, 0);
  ASSERT_TRUE(onLight.isValid());
  QPalette dark = box.palette();
  dark.setColor(QPalette::Base, QColor(24, 24, 24));
  dark.setColor(QPalette::Text, QColor(232, 232, 232));
  box.setPalette(dark);
  const QColor onDark = ColourAt(box, 0, 0);
  ASSERT_TRUE(onDark.isValid());
  EXPECT_NE(onDark, onLight);
  EXPECT_GT(onDark.lightness(), onLight.lightness()) << "the dark table's colours are the lighter";
}

}  // namespace
