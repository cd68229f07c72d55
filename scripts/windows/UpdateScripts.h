// The form for one script, and its variant for a script whose source comes from a file.
#pragma once

#include "scripts/kit/ProcedureWindow.h"

#include <functional>
#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace zyn {

class TFieldHistory;
class TSourceBox;

enum TScriptFormKind : std::uint8_t { sfUpdateScripts, sfFillScript };

// The values both forms last saved (their "Previous value") are kept for the run of the
// program; a test starts a run afresh by forgetting them.
void ForgetScriptFormHistory();

// Procedure UpdateScripts: called with request 1 (insert), 2 (change the script in the
// SCRIPTS record buffer, read again by its position) or 3 (delete it after confirmation,
// without showing the form). Ends with response 1 after a save or deletion, with the saved
// script in the record buffer; else 2. Type and extension are taken from TYPES, through
// SelectTypes when the typed pair is not a type. Revision and date are refused, with the
// focus left on them, when they cannot be read; nothing is stored then.
class TUpdateScripts : public TProcedureWindow {
  Q_OBJECT
public:
  explicit TUpdateScripts(QWidget* parent = nullptr);
  ~TUpdateScripts() override;
  TUpdateScripts(const TUpdateScripts&) = delete;
  TUpdateScripts& operator=(const TUpdateScripts&) = delete;
  TUpdateScripts(TUpdateScripts&&) = delete;
  TUpdateScripts& operator=(TUpdateScripts&&) = delete;

  [[nodiscard]] QLineEdit* NameField() const { return name_; }
  [[nodiscard]] QLineEdit* DescriptionField() const { return description_; }
  [[nodiscard]] QLineEdit* RevisionField() const { return revision_; }
  [[nodiscard]] QLineEdit* DateField() const { return date_; }
  [[nodiscard]] QLineEdit* TypeField() const { return type_; }
  [[nodiscard]] QLineEdit* ExtensionField() const { return extension_; }
  [[nodiscard]] TSourceBox* SourceBox() const { return source_; }
  [[nodiscard]] QTabWidget* Tabs() const { return tabs_; }
  [[nodiscard]] QPushButton* OkButton() const { return ok_; }
  [[nodiscard]] QPushButton* CancelButton() const { return cancel_; }
  [[nodiscard]] TScriptFormKind Kind() const { return kind_; }
  // Whether any field differs from what the form was primed with.
  [[nodiscard]] bool IsChanged() const;
  [[nodiscard]] bool HasUnsavedChanges() const override;

  bool TakeCommand(std::uint16_t command) override;
  [[nodiscard]] bool UnderstandsCommand(std::uint16_t command) const override;

  // OK: saves and ends with response 1; stays open when a field is refused or the save failed.
  void Accept();

protected:
  TUpdateScripts(TScriptFormKind kind, QWidget* parent);

  bool OpenFiles() override;
  bool Prime() override;
  // The step before the form shows, after the record is primed: false ends the form at once
  // (response 2). The script form has none.
  virtual bool PrimeSource(TScriptsRecord& record);
  // Opens TYPES for the form's look-ups, once; false after the failure was told.
  bool OpenTypes();

  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void Build();
  void ShowRecord();
  // Reads revision and date from their entries into record_; false (with the message shown
  // and the focus on the entry) when one cannot be read.
  bool ReadEntries();
  // False when the form stays open (a field refused, a failed save); true when it has ended.
  bool Save();
  // True when the type and extension are a script type's, or blank, or the user agrees to
  // save them anyway; false (back to the form) otherwise.
  bool TypeIsKnownOrAgreed();
  void DeleteAfterConfirmation();
  void MoveFocusOn(QWidget* from);
  void LookUpTypeOnEntry();
  void TypeAccepted();
  void ExtensionAccepted();
  // Looks up TYPES for the pair in the buffer; true when found (the buffer then holds it).
  bool FindType();
  // Calls SelectTypes; then(true) after a choice.
  void ChooseType(std::function<void(bool chosen)> then);
  void SetTypeFieldsFromBuffer();

  TScriptFormKind kind_;
  TScriptsRecord record_;
  QString primed_[7];
  bool typesOpen_ = false;
  bool lookingUp_ = false;
  QTabWidget* tabs_ = nullptr;
  QLineEdit* name_ = nullptr;
  QLineEdit* description_ = nullptr;
  QLineEdit* revision_ = nullptr;
  QLineEdit* date_ = nullptr;
  QLineEdit* type_ = nullptr;
  QLineEdit* extension_ = nullptr;
  TSourceBox* source_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  TFieldHistory* history_ = nullptr;
};

// Procedure FillScript: the same form for a new script whose source is imported from a file
// before the form shows; an import that brings no source ends the form at once.
class TFillScript final : public TUpdateScripts {
  Q_OBJECT
public:
  // Reads the source to import (std::nullopt or empty: nothing was imported).
  using TImportStep = std::function<std::optional<std::string>(TProcedureWindow& form)>;
  explicit TFillScript(TImportStep import, QWidget* parent = nullptr);

  // Says on the form, above the source, what the import cut (nothing shows for an empty text).
  void SetImportNotice(const QString& text);
  // The file the source comes from: its name, without its extension, becomes the proposed
  // script name, and the type of its extension the proposed type.
  void SetImportedFile(const std::string& fileName) { importedFile_ = fileName; }
  [[nodiscard]] QLabel* ImportNotice() const { return notice_; }

protected:
  bool PrimeSource(TScriptsRecord& record) override;

private:
  TImportStep import_;
  QLabel* notice_ = nullptr;
  std::string importedFile_;
};

}  // namespace zyn
