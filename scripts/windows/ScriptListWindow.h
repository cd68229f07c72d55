// What the script lists that narrow the library share: the script list in name order read on
// its worker, the row buttons that call the script form, the print hand-over, the toolbar.
#pragma once

#include "scripts/kit/ProcedureWindow.h"
#include "scripts/store/Filter.h"

#include <cstdint>
#include <optional>

class QKeyEvent;
class QPushButton;

namespace zyn {

class TBrowseList;
class TScriptList;
struct TScriptsRecord;
class TUpdateScripts;

// The window makes its layout of the list and the buttons made here. Insert, Change (also
// Enter and a double click) and Delete call UpdateScripts; after a completed call the list is
// read again with the saved script highlighted (after a deletion, around the row that stood
// there). Every refill first lets the window set the list's conditions (PrepareRefill).
// Alt with a button's underlined letter presses that button before the frame's menu of the
// same letter is opened ("&Enter Search Text" and "&Edit", "&Reset Search" and "&Reports").
class TScriptListWindow : public TProcedureWindow {
  Q_OBJECT
public:
  ~TScriptListWindow() override;
  TScriptListWindow(const TScriptListWindow&) = delete;
  TScriptListWindow& operator=(const TScriptListWindow&) = delete;
  TScriptListWindow(TScriptListWindow&&) = delete;
  TScriptListWindow& operator=(TScriptListWindow&&) = delete;

  [[nodiscard]] TScriptList& Scripts() const { return *scripts_; }
  [[nodiscard]] TBrowseList* List() const;
  [[nodiscard]] std::optional<TScriptsRecord> Highlighted() const;
  [[nodiscard]] QPushButton* InsertButton() const { return insert_; }
  [[nodiscard]] QPushButton* ChangeButton() const { return change_; }
  [[nodiscard]] QPushButton* DeleteButton() const { return delete_; }
  [[nodiscard]] QPushButton* PrintButton() const { return print_; }
  [[nodiscard]] QPushButton* CloseButton() const { return close_; }
  [[nodiscard]] QPushButton* HelpButton() const { return help_; }

  [[nodiscard]] QSize sizeHint() const override;
  bool TakeCommand(std::uint16_t command) override;
  [[nodiscard]] bool UnderstandsCommand(std::uint16_t command) const override;

  void InsertScript();
  void ChangeScript();
  void DeleteScript();
  void PrintScript();

protected:
  // layout: the window's designed list layout.
  TScriptListWindow(const QString& procedure, const char* layout, QWidget* parent);

  bool OpenFiles() override;
  void CloseViews() override;
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // Sets the list's conditions before it is read again; false leaves the rows as they are.
  virtual bool PrepareRefill() { return true; }
  void RefillFirst();
  // The form a row button calls with request (UpdateScripts unless overridden); nullptr
  // when the window has none for that request, and the button does nothing.
  [[nodiscard]] virtual TProcedureWindow* MakeForm(TRequest request);
  // Calls the form with request for the highlighted row (any row for an insert), then reads
  // the list again as the class comment says.
  void CallUpdate(TRequest request);

private:
  // The window's own button whose underlined letter Alt with this key presses, if any.
  [[nodiscard]] QPushButton* MnemonicButton(const QKeyEvent* key) const;

  TScriptList* scripts_ = nullptr;
  QPushButton* insert_ = nullptr;
  QPushButton* change_ = nullptr;
  QPushButton* delete_ = nullptr;
  QPushButton* print_ = nullptr;
  QPushButton* close_ = nullptr;
  QPushButton* help_ = nullptr;
  TFilterBindings printBindings_;
  std::uint16_t pendingMove_ = 0;  // a toolbar move a form was left by, made once refilled
  QSize designed_;
};

}  // namespace zyn
