// The keyboard commands window: a read-only list of the keys and a Close button.
#include "editor/app/dialogs/KeybCmd.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace zyn {

// The keys of the ZynEdit command table and the Edit menu's shortcuts.
const std::array<const char*, 68> TKeyCommand::Lines = {
    QT_TRANSLATE_NOOP("zyn::TKeyCommand", "Zyn Editor Keyboard Commands"),
    "==========================",
    "",
    QT_TRANSLATE_NOOP("zyn::TKeyCommand", "[Standard Keyboard Commands]"),
    "",
    QT_TRANSLATE_NOOP("zyn::TKeyCommand", "Home - Move to first character in line"),
    QT_TRANSLATE_NOOP("zyn::TKeyCommand", "End - Move to last character in line"),
    QT_TRANSLATE_NOOP("zyn::TKeyCommand", "Del - Delete next character"),
    QT_TRANSLATE_NOOP("zyn::TKeyCommand", "Backspace - Delete previous character"),
    QT_TRANSLATE_NOOP("zyn::TKeyCommand", "Page Up - Move to previous page"),
    QT_TRANSLATE_NOOP("zyn::TKeyCommand", "Page Down - Move to next page"),
    QT_TRANSLATE_NOOP("zyn::TKeyCommand", "Ctrl+Page Up - Move to first line on page"),
    QT_TRANSLATE_NOOP("zyn::TKeyCommand", "Ctrl+Page Down - Move to last line on page"),
    QT_TRANSLATE_NOOP("zyn::TKeyCommand", "Ctrl+Home - Move to beginning of document"),
    QT_TRANSLATE_NOOP("zyn::TKeyCommand", "Ctrl+End - Move to end of document"),
    QT_TRANSLATE_NOOP("zyn::TKeyCommand", "Tab - Insert tab"),
    QT_TRANSLATE_NOOP("zyn::TKeyCommand", "Insert - Toggle character insert mode"),
    QT_TRANSLATE_NOOP("zyn::TKeyCommand", "Up Arrow - Move one line up"),
    QT_TRANSLATE_NOOP("zyn::TKeyCommand", "Down Arrow - Move one line down"),
    QT_TRANSLATE_NOOP("zyn::TKeyCommand", "Left Arrow - Move one character to the left"),
    QT_TRANSLATE_NOOP("zyn::TKeyCommand", "Right Arrow - Move one character to the right"),
    QT_TRANSLATE_NOOP("zyn::TKeyCommand", "Ctrl+Left Arrow - Move one word to the left"),
    QT_TRANSLATE_NOOP("zyn::TKeyCommand", "Ctrl+Right Arrow - Move one word to the right"),
    QT_TRANSLATE_NOOP("zyn::TKeyCommand", "Ctrl+C - Copy marked text to clipboard"),
    QT_TRANSLATE_NOOP("zyn::TKeyCommand", "Ctrl+X - Cut marked text to clipboard"),
    QT_TRANSLATE_NOOP("zyn::TKeyCommand", "Ctrl+V - Paste clipboard contents"),
    QT_TRANSLATE_NOOP("zyn::TKeyCommand", "Shift+Insert - Paste clipboard contents"),
    QT_TRANSLATE_NOOP("zyn::TKeyCommand", "Ctrl+Y - Delete current line"),
    QT_TRANSLATE_NOOP("zyn::TKeyCommand", "Ctrl+U - Undo last change"),
    QT_TRANSLATE_NOOP("zyn::TKeyCommand", "Ctrl+R - Restore last change"),
    "",
    QT_TRANSLATE_NOOP("zyn::TKeyCommand", "[Block Marking Commands]"),
    "",
    QT_TRANSLATE_NOOP("zyn::TKeyCommand", "Shift+Left Arrow - Mark previous character"),
    QT_TRANSLATE_NOOP("zyn::TKeyCommand", "Shift+Right Arrow - Mark next character"),
    QT_TRANSLATE_NOOP("zyn::TKeyCommand", "Shift+Home - Mark to beginning of line"),
    QT_TRANSLATE_NOOP("zyn::TKeyCommand", "Shift+End - Mark to end of line"),
    QT_TRANSLATE_NOOP("zyn::TKeyCommand", "Shift+Page Up - Mark to beginning of page"),
    QT_TRANSLATE_NOOP("zyn::TKeyCommand", "Shift+Page Down - Mark to end of page"),
    QT_TRANSLATE_NOOP("zyn::TKeyCommand", "Shift+Up Arrow - Mark up to previous line"),
    QT_TRANSLATE_NOOP("zyn::TKeyCommand", "Shift+Down Arrow - Mark down to next line"),
    QT_TRANSLATE_NOOP("zyn::TKeyCommand", "Shift+Ctrl+Home - Mark to beginning of document"),
    QT_TRANSLATE_NOOP("zyn::TKeyCommand", "Shift+Ctrl+End - Mark to end of document"),
    QT_TRANSLATE_NOOP("zyn::TKeyCommand", "Shift+Ctrl+Page Up - Mark to top of page"),
    QT_TRANSLATE_NOOP("zyn::TKeyCommand", "Shift+Ctrl+Page Down - Mark to bottom of page"),
    "",
    QT_TRANSLATE_NOOP("zyn::TKeyCommand", "[Bookmark Commands]"),
    "",
    QT_TRANSLATE_NOOP("zyn::TKeyCommand", "Alt+0 - Set bookmark 0"),
    QT_TRANSLATE_NOOP("zyn::TKeyCommand", "Alt+1 - Set bookmark 1"),
    QT_TRANSLATE_NOOP("zyn::TKeyCommand", "Alt+2 - Set bookmark 2"),
    QT_TRANSLATE_NOOP("zyn::TKeyCommand", "Alt+3 - Set bookmark 3"),
    QT_TRANSLATE_NOOP("zyn::TKeyCommand", "Alt+4 - Set bookmark 4"),
    QT_TRANSLATE_NOOP("zyn::TKeyCommand", "Alt+5 - Set bookmark 5"),
    QT_TRANSLATE_NOOP("zyn::TKeyCommand", "Alt+6 - Set bookmark 6"),
    QT_TRANSLATE_NOOP("zyn::TKeyCommand", "Alt+7 - Set bookmark 7"),
    QT_TRANSLATE_NOOP("zyn::TKeyCommand", "Alt+8 - Set bookmark 8"),
    QT_TRANSLATE_NOOP("zyn::TKeyCommand", "Alt+9 - Set bookmark 9"),
    QT_TRANSLATE_NOOP("zyn::TKeyCommand", "Ctrl+0 - Go to bookmark 0"),
    QT_TRANSLATE_NOOP("zyn::TKeyCommand", "Ctrl+1 - Go to bookmark 1"),
    QT_TRANSLATE_NOOP("zyn::TKeyCommand", "Ctrl+2 - Go to bookmark 2"),
    QT_TRANSLATE_NOOP("zyn::TKeyCommand", "Ctrl+3 - Go to bookmark 3"),
    QT_TRANSLATE_NOOP("zyn::TKeyCommand", "Ctrl+4 - Go to bookmark 4"),
    QT_TRANSLATE_NOOP("zyn::TKeyCommand", "Ctrl+5 - Go to bookmark 5"),
    QT_TRANSLATE_NOOP("zyn::TKeyCommand", "Ctrl+6 - Go to bookmark 6"),
    QT_TRANSLATE_NOOP("zyn::TKeyCommand", "Ctrl+7 - Go to bookmark 7"),
    QT_TRANSLATE_NOOP("zyn::TKeyCommand", "Ctrl+8 - Go to bookmark 8"),
    QT_TRANSLATE_NOOP("zyn::TKeyCommand", "Ctrl+9 - Go to bookmark 9")};

// Both child widgets are created with this window as parent, so Qt deletes them with it and the
// class needs no destructor for its raw pointers. Qt::Window keeps the widget a top-level window
// even when it has a parent.
TKeyCommand::TKeyCommand(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      memo_(new QPlainTextEdit(this)),
      close_(new QPushButton(this)) {
  setWindowTitle(tr("Editor Keyboard Commands"));
  // There is no layout, so this size and the geometries below have to be changed together. Across,
  // 8 + 265 + 8 gives 281 for the list and 104 + 73 + 104 gives 281 for the centred button. Down,
  // the list ends at 8 + 321 = 329, and the button runs from 336 to 361 of 363.
  setFixedSize(281, 363);
  QFont font(QStringLiteral("MS Sans Serif"));
  // A size in pixels does not grow with the screen's logical resolution, so the text stays in
  // proportion to the fixed geometry. The list and the button inherit this font from the window.
  font.setPixelSize(11);
  setFont(font);

  memo_->setGeometry(8, 8, 265, 321);
  memo_->setReadOnly(true);
  // Without wrapping each command keeps a row to itself; a long one, perhaps a translated one, is
  // reached with the horizontal scroll bar.
  memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QStringList text;
  // QT_TRANSLATE_NOOP only marks a literal for translation, so Lines holds the English text. It is
  // handed on untranslated, because SetLines uses the English text as the lookup key.
  for (const char* line : Lines) text << QString::fromUtf8(line);
  SetLines(text);

  // The ampersand makes Alt+C press the button; a translation can place it before another letter.
  close_->setText(tr("&Close"));
  close_->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
  close_->setGeometry(104, 336, 73, 25);
  // close() only hides the window, since WA_DeleteOnClose is not set here. That is what lets
  // ShowCommands bring the same object back with its text and position.
  connect(close_, &QPushButton::clicked, this, &QWidget::close);
}

// Replaces the whole text, so a caller passes the complete list and not additions. Translation
// happens during the call: the text stays in the language active then until SetLines runs again.
void TKeyCommand::SetLines(const QStringList& lines) {
  // The lines are the English ones of the key sets, shown in the user's language.
  QStringList shown;
  // tr() looks in the context zyn::TKeyCommand, the one named in the marks on Lines, and returns a
  // line it has no translation for unchanged. The temporary byte array lives until the end of the
  // statement, so the pointer stays valid during the lookup.
  for (const QString& line : lines) shown << tr(line.toUtf8().constData());
  // The breaks go between lines and not after the last: three lines get two breaks, and an empty
  // list clears the text.
  memo_->setPlainText(shown.join('\n'));
}

// Can be called in any state of the window: hidden, minimized, behind others or already in front.
// Only the first call positions it.
void TKeyCommand::ShowCommands() {
  if (!placed_) {
    // Half the window's size is taken from the centre of the area that task bars leave free. For a
    // free area of 1920 x 1040 at 0,0 the centres are 959,519 and 140,181, so the window moves to
    // 819,338. Without a screen the pointer is null and the move is skipped.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
      move(screen->availableGeometry().center() - rect().center());
    // Set whether or not a screen was found, so later calls leave the window where the user moved
    // it.
    placed_ = true;
  }
  // Only the minimized bit is cleared, so other window states survive. Without this step a
  // minimized window would stay minimized through show().
  setWindowState(windowState() & ~Qt::WindowMinimized);
  show();
  // show() does nothing for a window that is already visible but covered, so it is raised and then
  // activated to receive the keyboard.
  raise();
  activateWindow();
}

}  // namespace zyn
