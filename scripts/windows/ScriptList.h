// The script list that four windows show: the columns and pictures of the scripts, the
// layout they share in the settings file, pages that carry only the head of each source,
// the scroll thumb that knows where the highlight stands, and the print hand-over.
#pragma once

#include "scripts/kit/BrowseModel.h"
#include "scripts/store/RecordViews.h"

#include <QObject>

#include <memory>
#include <optional>

class QWidget;

namespace zyn {

class TBrowseList;
class TProcedureWindow;
class TRowCounter;

using TScriptsModel = TBrowseModel<TScriptsRecord, TScriptView>;

// The columns of the script list, in the order of the designed layouts.
[[nodiscard]] const std::vector<TScriptsModel::TFieldGetter>& ScriptListFields();

// The list control with its view and model. The window makes it in its constructor, opens it
// once its files are open and closes it before they close; closing stores the layout shown.
class TScriptList final : public QObject {
  Q_OBJECT
public:
  // designedLayout: the window's own default widths (one of the script-list layouts).
  TScriptList(const char* designedLayout, QWidget* parent);
  ~TScriptList() override;
  TScriptList(const TScriptList&) = delete;
  TScriptList& operator=(const TScriptList&) = delete;
  TScriptList(TScriptList&&) = delete;
  TScriptList& operator=(TScriptList&&) = delete;

  [[nodiscard]] TBrowseList* List() const { return list_; }
  [[nodiscard]] TScriptsModel* Model() const { return model_.get(); }
  [[nodiscard]] TScriptView* View() const { return view_.get(); }

  // Makes the view on session in the given order, with the stored layout applied; the list
  // stays empty until the window fills it.
  void Open(TStoreSession& session, TScriptOrder order);
  // Stores the layout shown under the shared key and lets go of the model and the view.
  void Close();
  [[nodiscard]] bool IsOpen() const { return model_ != nullptr; }

  // Order and range; the list is read again by the caller (Refill, FirstPage...).
  void SetOrder(TScriptOrder order);
  void SetTypeRange(std::optional<TTypesRecord> parent);

  // The highlighted row as listed (its source holds only its first characters).
  [[nodiscard]] std::optional<TScriptsRecord> Highlighted() const;
  // The highlighted script read whole from the store; std::nullopt with the store's answer
  // in `result` when it cannot be read (gone meanwhile).
  [[nodiscard]] std::optional<TScriptsRecord> ReadHighlighted(TStoreResult& result) const;

  // The print hand-over: copies the highlighted script's key fields into the print globals
  // and prints it from window; the list gets the focus back.
  void PrintHighlighted(TProcedureWindow& window);

private:
  const char* designed_;
  TBrowseList* list_ = nullptr;
  TStoreSession* session_ = nullptr;
  std::unique_ptr<TScriptView> view_;
  std::unique_ptr<TScriptsModel> model_;
  std::unique_ptr<TRowCounter> counter_;
  std::optional<TTypesRecord> range_;
};

}  // namespace zyn
