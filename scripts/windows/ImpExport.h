// The script list that imports sources from files and exports them to files.
#pragma once

#include "scripts/windows/ScriptListWindow.h"

class QPushButton;
class QTabWidget;

namespace zyn {

class TNameLocator;

// Procedure ImpExport: started from the frame without a request; ends with response 2. The
// list in name order narrowed by the name locator; "&Import" calls FillScript for a new script
// from a file, "&Delete" calls it to delete the highlighted script after confirmation, and
// "E&xport" writes the highlighted script's source to a file named after it. There is no
// change in this window.
class TImpExport final : public TScriptListWindow {
  Q_OBJECT
public:
  explicit TImpExport(QWidget* parent = nullptr);
  ~TImpExport() override;
  TImpExport(const TImpExport&) = delete;
  TImpExport& operator=(const TImpExport&) = delete;
  TImpExport(TImpExport&&) = delete;
  TImpExport& operator=(TImpExport&&) = delete;

  [[nodiscard]] TNameLocator& Locator() const { return *locator_; }
  [[nodiscard]] QTabWidget* Tabs() const { return tabs_; }
  [[nodiscard]] QPushButton* ImportButton() const { return InsertButton(); }
  [[nodiscard]] QPushButton* ExportButton() const { return export_; }

  bool TakeCommand(std::uint16_t command) override;
  [[nodiscard]] bool UnderstandsCommand(std::uint16_t command) const override;

  void ExportScript();

protected:
  [[nodiscard]] TProcedureWindow* MakeForm(TRequest request) override;

private:
  TNameLocator* locator_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  QPushButton* export_ = nullptr;
};

}  // namespace zyn
