// The Font dialog of the editor: only the families the editor's fixed font takes, any size,
// and the effects colour, underline and strike-out.
#pragma once

#include "editor/app/dialogs/RunDialog.h"
#include "editor/engine/FixedFont.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace zyn {

class TFixedFontDialog : public QDialog {
  Q_OBJECT

public:
  explicit TFixedFontDialog(const TZynFont& initial, QWidget* parent = nullptr);

  // The font as the dialog's fields stand. A family typed in another letter case than a
  // listed one takes the list's spelling; any other typed name stays as typed.
  [[nodiscard]] TZynFont SelectedFont() const;

  QLineEdit* FamilyEdit() const { return familyEdit_; }
  QListWidget* FamilyList() const { return familyList_; }
  QListWidget* StyleList() const { return styleList_; }
  QLineEdit* SizeEdit() const { return sizeEdit_; }
  QCheckBox* StrikeOutBox() const { return strikeOut_; }
  QCheckBox* UnderlineBox() const { return underline_; }
  QComboBox* ColorBox() const { return color_; }
  QPushButton* OkButton() const { return ok_; }

private:
  void UpdateSample();

  QLineEdit* familyEdit_;
  QListWidget* familyList_;
  QListWidget* styleList_;
  QLineEdit* sizeEdit_;
  QListWidget* sizeList_;
  QCheckBox* strikeOut_;
  QCheckBox* underline_;
  QComboBox* color_;
  QLabel* sample_;
  QPushButton* ok_;
};

// Shows the Font dialog over parent with the initial font; the chosen font when the user
// confirms. A family the fixed font refuses raises the editor's EInvalidFixedFont instead.
std::optional<TZynFont> AskFixedFont(QWidget* parent, const TZynFont& initial,
                                     const TRunDialog& run = {});

}  // namespace zyn
