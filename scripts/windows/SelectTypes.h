// The list from which a script type is chosen.
#pragma once

#include "scripts/windows/TypeListWindow.h"

class QPushButton;

namespace zyn {

// Procedure SelectTypes: called with request 4. "&Select" (also Enter, a double click and
// the toolbar's "Select This Record") leaves the highlighted type in the TYPES record
// buffer and ends with response 1; Close ends with response 2.
class TSelectTypes final : public TTypeListWindow {
  Q_OBJECT
public:
  explicit TSelectTypes(QWidget* parent = nullptr);

  bool TakeCommand(std::uint16_t command) override;
  [[nodiscard]] bool UnderstandsCommand(std::uint16_t command) const override;

  void SelectType();

protected:
  // The list opens on the type the record buffer holds (the row after it when it is gone).
  void FirstFill() override;

private:
  QPushButton* select_ = nullptr;
};

}  // namespace zyn
