// TAboutBox: the editor's About box, its texts drawn by rotated labels.
#pragma once

#include <QDialog>

class QPushButton;

namespace zyn {

class TRotateLabel;

// The Script Manager has an About box of the same name; the editor's has a namespace of its
// own, so that one process can hold both (the programs' end-to-end test does).
namespace edit {

class TAboutBox : public QDialog {
  Q_OBJECT

public:
  explicit TAboutBox(QWidget* parent = nullptr);

  TRotateLabel* TitleLabel() const { return title_; }
  TRotateLabel* DateLabel() const { return date_; }
  QPushButton* CloseButton() const { return close_; }

protected:
  void showEvent(QShowEvent* event) override;

private:
  TRotateLabel* title_;
  TRotateLabel* date_;
  QPushButton* close_;
};

}  // namespace edit
}  // namespace zyn
