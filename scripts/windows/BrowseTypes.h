// The list of script types from which types are inserted, changed and deleted.
#pragma once

#include "scripts/windows/TypeListWindow.h"

class QPushButton;

namespace zyn {

// Procedure BrowseTypes: started from the frame without a request. Insert, Change (also
// Enter and a double click) and Delete call UpdateTypes; after a completed call the list
// is read again with the inserted or changed type highlighted.
class TBrowseTypes final : public TTypeListWindow {
  Q_OBJECT
public:
  explicit TBrowseTypes(QWidget* parent = nullptr);

  bool TakeCommand(std::uint16_t command) override;
  [[nodiscard]] bool UnderstandsCommand(std::uint16_t command) const override;

  // The three buttons' actions.
  void InsertType();
  void ChangeType();
  void DeleteType();

  [[nodiscard]] QPushButton* InsertButton() const { return insert_; }
  [[nodiscard]] QPushButton* ChangeButton() const { return change_; }
  [[nodiscard]] QPushButton* DeleteButton() const { return delete_; }

protected:
  bool OpenFiles() override;

private:
  void CallUpdate(TRequest request);
  void UpdateButtons();

  QPushButton* insert_ = nullptr;
  QPushButton* change_ = nullptr;
  QPushButton* delete_ = nullptr;
  bool writable_ = true;
};

}  // namespace zyn
