// What the two lists of script types share: a tab holding the list of TYPES in key order
// with its locator, the Close and Help buttons, and the toolbar's moves.
#pragma once

#include "scripts/kit/BrowseModel.h"
#include "scripts/kit/ProcedureWindow.h"
#include "scripts/store/RecordViews.h"

#include <memory>

class QBoxLayout;
class QPushButton;
class QTabWidget;

namespace zyn {

class TBrowseList;

using TTypesModel = TBrowseModel<TTypesRecord, TTypeView>;

// The columns of both type lists: type name, then extension.
[[nodiscard]] const std::vector<TTypesModel::TFieldGetter>& TypeListFields();

class TTypeListWindow : public TProcedureWindow {
  Q_OBJECT
public:
  [[nodiscard]] TBrowseList* List() const { return list_; }
  [[nodiscard]] TTypesModel* Model() const { return model_; }
  [[nodiscard]] std::optional<TTypesRecord> Highlighted() const;
  [[nodiscard]] QPushButton* CloseButton() const { return close_; }

  bool TakeCommand(std::uint16_t command) override;
  [[nodiscard]] bool UnderstandsCommand(std::uint16_t command) const override;

  ~TTypeListWindow() override;
  TTypeListWindow(const TTypeListWindow&) = delete;
  TTypeListWindow& operator=(const TTypeListWindow&) = delete;
  TTypeListWindow(TTypeListWindow&&) = delete;
  TTypeListWindow& operator=(TTypeListWindow&&) = delete;

protected:
  // layout: the designed layout string; tabText: the one tab's caption.
  TTypeListWindow(const QString& procedure, const char* layout, const QString& tabText,
                  QWidget* parent = nullptr);

  bool OpenFiles() override;
  void CloseViews() override;
  // The row the list first shows highlighted: the first page unless overridden.
  virtual void FirstFill();

  // Adds one of the window's own buttons to the row on the tab, below the list, after
  // those added before; Tab reaches it after them and before Close and Help.
  void AddTabButton(QPushButton* button);
  [[nodiscard]] QTabWidget* Tabs() const { return tabs_; }

private:
  TListLayout layout_;
  QTabWidget* tabs_ = nullptr;
  TBrowseList* list_ = nullptr;
  QBoxLayout* tabButtons_ = nullptr;
  QWidget* lastTabControl_ = nullptr;
  QPushButton* close_ = nullptr;
  std::unique_ptr<TTypeView> view_;
  TTypesModel* model_ = nullptr;
};

}  // namespace zyn
