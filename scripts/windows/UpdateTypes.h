// The form for one script type.
#pragma once

#include "scripts/kit/ProcedureWindow.h"

class QLineEdit;
class QPushButton;

namespace zyn {

class TFieldHistory;

// Procedure UpdateTypes: called with request 1 (insert), 2 (change the type in the TYPES
// record buffer) or 3 (delete it after confirmation, without showing the form). Ends with
// response 1 after a save or deletion, with the saved type in the record buffer; else 2.
// A change of name or extension blanks both in every script of the old type.
class TUpdateTypes final : public TProcedureWindow {
  Q_OBJECT
public:
  explicit TUpdateTypes(QWidget* parent = nullptr);

  [[nodiscard]] QLineEdit* TypeField() const { return type_; }
  [[nodiscard]] QLineEdit* ExtensionField() const { return extension_; }
  [[nodiscard]] QPushButton* OkButton() const { return ok_; }
  [[nodiscard]] QPushButton* CancelButton() const { return cancel_; }

  bool TakeCommand(std::uint16_t command) override;
  [[nodiscard]] bool UnderstandsCommand(std::uint16_t command) const override;
  void ShowHelp() override;
  [[nodiscard]] bool HasUnsavedChanges() const override;

  // OK: saves and ends with response 1; stays open when the save failed.
  void Accept();

protected:
  bool OpenFiles() override;
  bool Prime() override;

private:
  // False when the form stays open (a failed save); true when it has ended.
  bool Save();
  void DeleteAfterConfirmation();

  TTypesRecord record_;
  // What the fields held when the form was primed.
  QString primedType_;
  QString primedExtension_;
  QLineEdit* type_ = nullptr;
  QLineEdit* extension_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  TFieldHistory* history_ = nullptr;
};

}  // namespace zyn
