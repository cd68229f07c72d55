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
    "Zyn Editor Keyboard Commands",
    "==========================",
    "",
    "[Standard Keyboard Commands]",
    "",
    "Home - Move to first character in line",
    "End - Move to last character in line",
    "Del - Delete next character",
    "Backspace - Delete previous character",
    "Page Up - Move to previous page",
    "Page Down - Move to next page",
    "Ctrl+Page Up - Move to first line on page",
    "Ctrl+Page Down - Move to last line on page",
    "Ctrl+Home - Move to beginning of document",
    "Ctrl+End - Move to end of document",
    "Tab - Insert tab",
    "Insert - Toggle character insert mode",
    "Up Arrow - Move one line up",
    "Down Arrow - Move one line down",
    "Left Arrow - Move one character to the left",
    "Right Arrow - Move one character to the right",
    "Ctrl+Left Arrow - Move one word to the left",
    "Ctrl+Right Arrow - Move one word to the right",
    "Ctrl+C - Copy marked text to clipboard",
    "Ctrl+X - Cut marked text to clipboard",
    "Ctrl+V - Paste clipboard contents",
    "Shift+Insert - Paste clipboard contents",
    "Ctrl+Y - Delete current line",
    "Ctrl+U - Undo last change",
    "Ctrl+R - Restore last change",
    "",
    "[Block Marking Commands]",
    "",
    "Shift+Left Arrow - Mark previous character",
    "Shift+Right Arrow - Mark next character",
    "Shift+Home - Mark to beginning of line",
    "Shift+End - Mark to end of line",
    "Shift+Page Up - Mark to beginning of page",
    "Shift+Page Down - Mark to end of page",
    "Shift+Up Arrow - Mark up to previous line",
    "Shift+Down Arrow - Mark down to next line",
    "Shift+Ctrl+Home - Mark to beginning of document",
    "Shift+Ctrl+End - Mark to end of document",
    "Shift+Ctrl+Page Up - Mark to top of page",
    "Shift+Ctrl+Page Down - Mark to bottom of page",
    "",
    "[Bookmark Commands]",
    "",
    "Alt+0 - Set bookmark 0",
    "Alt+1 - Set bookmark 1",
    "Alt+2 - Set bookmark 2",
    "Alt+3 - Set bookmark 3",
    "Alt+4 - Set bookmark 4",
    "Alt+5 - Set bookmark 5",
    "Alt+6 - Set bookmark 6",
    "Alt+7 - Set bookmark 7",
    "Alt+8 - Set bookmark 8",
    "Alt+9 - Set bookmark 9",
    "Ctrl+0 - Go to bookmark 0",
    "Ctrl+1 - Go to bookmark 1",
    "Ctrl+2 - Go to bookmark 2",
    "Ctrl+3 - Go to bookmark 3",
    "Ctrl+4 - Go to bookmark 4",
    "Ctrl+5 - Go to bookmark 5",
    "Ctrl+6 - Go to bookmark 6",
    "Ctrl+7 - Go to bookmark 7",
    "Ctrl+8 - Go to bookmark 8",
    "Ctrl+9 - Go to bookmark 9"};

TKeyCommand::TKeyCommand(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      memo_(new QPlainTextEdit(this)),
      close_(new QPushButton(this)) {
  setWindowTitle(tr("Editor Keyboard Commands"));
  setFixedSize(281, 363);
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPixelSize(11);
  setFont(font);

  memo_->setGeometry(8, 8, 265, 321);
  memo_->setReadOnly(true);
  memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QStringList text;
  for (const char* line : Lines) text << QString::fromUtf8(line);
  SetLines(text);

  close_->setText(tr("&Close"));
  close_->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
  close_->setGeometry(104, 336, 73, 25);
  connect(close_, &QPushButton::clicked, this, &QWidget::close);
}

void TKeyCommand::SetLines(const QStringList& lines) {
  memo_->setPlainText(lines.join('\n'));
}

void TKeyCommand::ShowCommands() {
  if (!placed_) {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
      move(screen->availableGeometry().center() - rect().center());
    placed_ = true;
  }
  setWindowState(windowState() & ~Qt::WindowMinimized);
  show();
  raise();
  activateWindow();
}

}  // namespace zyn
