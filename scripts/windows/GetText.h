// The small window that asks for the phrase of a text search.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace zyn {

// Procedure GET_Text: a modal window over its caller. "&Search" (or Enter) leaves the entered
// phrase, at most 50 characters, in GLO:SearchText and closes; closed any other way it leaves
// GLO:SearchText as it was. Its position is kept in section GET_Text.
class TGetText final : public QDialog {
  Q_OBJECT
public:
  explicit TGetText(QWidget* parent = nullptr);

  [[nodiscard]] QLineEdit* Entry() const { return entry_; }
  [[nodiscard]] QPushButton* SearchButton() const { return search_; }

protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

private:
  QLineEdit* entry_ = nullptr;
  QPushButton* search_ = nullptr;
  bool placed_ = false;
};

}  // namespace zyn
