// The script list that four windows show: the columns and pictures of the scripts, the
// layout they share in the settings file, pages that carry only the head of each source,
// the scroll thumb that knows where the highlight stands, and the print hand-over.
#pragma once

#include "scripts/kit/BrowseList.h"
#include "scripts/kit/BrowseModel.h"
#include "scripts/runtime/Globals.h"
#include "scripts/store/RecordViews.h"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>

class QWidget;

namespace zyn {

class TProcedureWindow;
class TRefillWorker;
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

  // The name locator and the filter of what the list shows; the list is read again by the
  // caller. A filter the store cannot apply leaves the list unfiltered and returns
  // scBadFilter with the reason. bindings must live as long as the filter is set.
  void SetNameContains(std::string part);
  TStoreResult SetFilter(const std::string& expression, const TFilterBindings* bindings);
  [[nodiscard]] bool HasFilter() const { return !filter_.empty(); }

  // Refills that run on the list's worker, with a session of its own: the first page in
  // order, or the page around anchor with it highlighted (the row after its key when it is
  // gone). Rows show as they are found; meanwhile the list's moves are held, and a refill
  // started while another runs stops that one. The worker's filter sees the globals as they
  // are when the refill starts.
  void RefillFirst();
  void RefillAt(const TScriptsRecord& anchor);
  // Around the highlighted row, or the first page when none is.
  void RefillAround();
  // Stops a running refill; the rows found so far stay.
  void CancelRefill();
  [[nodiscard]] bool Refilling() const;
  // Refills (and moves read on the worker) that have begun to run, and those that were
  // stopped while they ran (for tests).
  [[nodiscard]] int StartedRefills() const;
  [[nodiscard]] int StoppedRefills() const;

  // The highlighted row as listed (its source holds only its first characters).
  [[nodiscard]] std::optional<TScriptsRecord> Highlighted() const;
  // The highlighted script read whole from the store; std::nullopt with the store's answer
  // in `result` when it cannot be read (gone meanwhile).
  [[nodiscard]] std::optional<TScriptsRecord> ReadHighlighted(TStoreResult& result) const;

  // Before the script form is called with request: a change or deletion puts the highlighted
  // row in the SCRIPTS record buffer (false when none is highlighted), and the toolbar move
  // slot is cleared.
  [[nodiscard]] bool PrepareFormCall(TRequest request) const;
  // Whether scripts can be inserted, changed and deleted: not when the library is open for
  // reading only (a read-only folder or file, a newer version's file, a damaged one).
  [[nodiscard]] bool Writable() const;
  // Keeps the buttons of a window enabled only while they can act, from now on: insert only
  // while the library can be written; change and delete also only while a row is highlighted;
  // the actions that read the highlighted row (print) only while there is one. While a refill
  // reads, the buttons stay as they were, so that they do not flicker at every key.
  void ManageButtons(QWidget* insert, std::initializer_list<QWidget*> rowWrites,
                     std::initializer_list<QWidget*> rowReads);

  // The toolbar commands of a script-list window: Insert, Change and Delete run the given
  // actions, the moves go to the list. False for any other command.
  struct TRowActions {
    std::function<void()> insert, change, remove;
  };
  bool TakeCommand(std::uint16_t command, const TRowActions& actions);
  [[nodiscard]] bool UnderstandsCommand(std::uint16_t command) const;

  // The print hand-over: copies the highlighted script's key fields into the print globals
  // and prints it from window; the list gets the focus back.
  void PrintHighlighted(TProcedureWindow& window);

signals:
  void RefillingChanged(bool refilling);
  // A refill has shown its whole page.
  void Refilled();

private:
  // How a worker makes a view that shows what the list shows now, its filter bound in bindings.
  using TWorkerViewMaker =
      std::function<std::unique_ptr<TScriptView>(TStoreSession&, TFilterBindings&)>;
  [[nodiscard]] TWorkerViewMaker ViewMaker() const;
  void StartRefill(std::optional<TScriptsRecord> anchor);
  // A move of a list whose pages may read much of the library, made on the worker like a
  // refill: on a model of the worker's own, set to this list's page.
  void StartMove(const TBrowseList::TMove& move, const std::function<void(bool)>& done);
  void SetHeld(bool held);

  const char* designed_;
  TBrowseList* list_ = nullptr;
  TStoreSession* session_ = nullptr;
  std::unique_ptr<TScriptView> view_;
  std::unique_ptr<TScriptsModel> model_;
  std::unique_ptr<TRowCounter> counter_;
  std::unique_ptr<TRefillWorker> refiller_;
  std::optional<TTypesRecord> range_;
  std::string nameContains_;
  std::string filter_;
  bool resized_ = false;  // the page size changed while a refill ran
  void UpdateButtons();
  QPointer<QWidget> insertButton_;
  std::vector<QPointer<QWidget>> rowWriteButtons_;
  std::vector<QPointer<QWidget>> rowReadButtons_;
};

}  // namespace zyn
