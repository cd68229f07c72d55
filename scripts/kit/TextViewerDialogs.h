// The small dialogs of the text-file viewer: find a text, go to a line, print lines.
#pragma once

#include "scripts/runtime/TextRows.h"

#include <QDialog>

#include <cstdint>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace zyn {

// Which rows a print covers.
enum TPrintRange : std::uint8_t { prAll, prSelected, prLines };

// Find: the text, "Match case" and the direction. It stays open while the user goes from one
// find to the next; "Find Next" is enabled only while there is a text to find.
class TFindRowDialog : public QDialog {
  Q_OBJECT
public:
  explicit TFindRowDialog(QWidget* parent);
  void Prime(const QString& text, TFindDirection direction, TMatchCase match);

  [[nodiscard]] QLineEdit* Text() const { return text_; }
  [[nodiscard]] QCheckBox* MatchCase() const { return matchCase_; }
  [[nodiscard]] QRadioButton* Up() const { return up_; }
  [[nodiscard]] QRadioButton* Down() const { return down_; }
  [[nodiscard]] QPushButton* FindNextButton() const { return findNext_; }

signals:
  void FindRequested(const QString& text, zyn::TFindDirection direction, zyn::TMatchCase match);

private:
  QLineEdit* text_ = nullptr;
  QCheckBox* matchCase_ = nullptr;
  QRadioButton* up_ = nullptr;
  QRadioButton* down_ = nullptr;
  QPushButton* findNext_ = nullptr;
};

// Go to line: a line number from 1 on; a number past the last line goes to the last line.
class TGotoLineDialog : public QDialog {
  Q_OBJECT
public:
  TGotoLineDialog(QWidget* parent, std::size_t lines, std::size_t currentLine);
  [[nodiscard]] QLineEdit* Line() const { return line_; }
  [[nodiscard]] QPushButton* OkButton() const { return ok_; }

signals:
  void GoRequested(std::int64_t line);

private:
  QLineEdit* line_ = nullptr;
  QPushButton* ok_ = nullptr;
};

// Print: all lines, the selected lines or the lines from one number to another, printed at
// once or shown in a preview first.
class TPrintRowsDialog : public QDialog {
  Q_OBJECT
public:
  TPrintRowsDialog(QWidget* parent, std::size_t lines, std::size_t selected);
  [[nodiscard]] QRadioButton* All() const { return all_; }
  [[nodiscard]] QRadioButton* Selected() const { return selected_; }
  [[nodiscard]] QRadioButton* Range() const { return range_; }
  [[nodiscard]] QSpinBox* From() const { return from_; }
  [[nodiscard]] QSpinBox* To() const { return to_; }
  [[nodiscard]] QCheckBox* Preview() const { return preview_; }
  [[nodiscard]] QPushButton* OkButton() const { return ok_; }

signals:
  void PrintRequested(zyn::TPrintRange range, std::int64_t first, std::int64_t last, bool preview);

private:
  QRadioButton* all_ = nullptr;
  QRadioButton* selected_ = nullptr;
  QRadioButton* range_ = nullptr;
  QSpinBox* from_ = nullptr;
  QSpinBox* to_ = nullptr;
  QCheckBox* preview_ = nullptr;
  QPushButton* ok_ = nullptr;
};

}  // namespace zyn
