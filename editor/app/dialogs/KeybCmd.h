// TKeyCommand: the window that lists the editor's keyboard commands. It stays alive for the
// run of the program; closing hides it, and showing it again brings it back as it was left.
#pragma once

#include <QStringList>
#include <QWidget>

#include <array>

class QPlainTextEdit;
class QPushButton;

namespace zyn {

class TKeyCommand : public QWidget {
  Q_OBJECT

public:
  static const std::array<const char*, 68> Lines;

  explicit TKeyCommand(QWidget* parent = nullptr);

  // Shows the window without blocking its owner: centred the first time, then where it was.
  void ShowCommands();
  // Shows these lines instead of Lines, for keys other than the classic ones.
  void SetLines(const QStringList& lines);

  QPlainTextEdit* Memo() const { return memo_; }
  QPushButton* CloseButton() const { return close_; }

private:
  QPlainTextEdit* memo_;
  QPushButton* close_;
  bool placed_ = false;
};

}  // namespace zyn
