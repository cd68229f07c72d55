// The main working window of the library: the script list by type or by name.
#pragma once

#include "scripts/kit/ProcedureWindow.h"
#include "scripts/store/Filter.h"

#include <QString>

#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QTabWidget;
class QVBoxLayout;

namespace zyn {

class TBrowseList;
class TScriptList;
struct TScriptsRecord;
struct TTypesRecord;

// The words over the type tab's list for the type it shows.
[[nodiscard]] QString ShownTypeText(const TTypesRecord& type);

// Procedure BrowseScripts: started from the frame without a request. Tab "By Script Type"
// lists the scripts of the type in the TYPES record buffer (the last one chosen with
// "&Select Types"), tab "By Script Name" all scripts in name order with the one-key
// locator. Insert, Change (also Enter and a double click) and Delete call UpdateScripts;
// after a completed call the list is read again with the saved script highlighted.
class TBrowseScripts final : public TProcedureWindow {
  Q_OBJECT
public:
  explicit TBrowseScripts(QWidget* parent = nullptr);
  ~TBrowseScripts() override;
  TBrowseScripts(const TBrowseScripts&) = delete;
  TBrowseScripts& operator=(const TBrowseScripts&) = delete;
  TBrowseScripts(TBrowseScripts&&) = delete;
  TBrowseScripts& operator=(TBrowseScripts&&) = delete;

  [[nodiscard]] TScriptList& Scripts() const { return *scripts_; }
  [[nodiscard]] TBrowseList* List() const;
  [[nodiscard]] QTabWidget* Tabs() const { return tabs_; }
  [[nodiscard]] std::optional<TScriptsRecord> Highlighted() const;
  // What the type tab says of the type it shows.
  [[nodiscard]] QLabel* ShownTypeLabel() const { return shownType_; }

  [[nodiscard]] QSize sizeHint() const override;
  bool TakeCommand(std::uint16_t command) override;
  [[nodiscard]] bool UnderstandsCommand(std::uint16_t command) const override;

  void InsertScript();
  void ChangeScript();
  void DeleteScript();
  void SelectTypes();
  void PrintScript();

protected:
  bool OpenFiles() override;
  void CloseViews() override;

private:
  void ShowTab(int tab);
  // The type tab shows the scripts of type, says so, and keeps it for the next window.
  void ShowType(const TTypesRecord& type);
  void CallUpdate(TRequest request);

  TScriptList* scripts_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  QWidget* body_ = nullptr;  // the list and its three buttons, on whichever tab shows
  QVBoxLayout* pageLayouts_[2] = {nullptr, nullptr};
  QPushButton* insert_ = nullptr;
  QPushButton* change_ = nullptr;
  QPushButton* delete_ = nullptr;
  QPushButton* selectTypes_ = nullptr;
  QLabel* shownType_ = nullptr;
  QPushButton* printByType_ = nullptr;
  QPushButton* printByName_ = nullptr;
  TFilterBindings printBindings_;
  QSize designed_;
};

}  // namespace zyn
