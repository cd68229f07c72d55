// TQtTextFileEditor: the file-bound editor control on Qt, the editor widget with a
// TZynTextFileEditor as its model. It also tells when it receives the focus, which the
// document window needs to know which of its panes acts.
#pragma once

#include "editor/engine/TextFileEditor.h"
#include "editor/widget/QtEditorWidget.h"

#include <functional>

namespace zyn {

class TQtTextFileEditor : public TQtEditorWidget {
  Q_OBJECT

public:
  // The file system is borrowed; none means the real one.
  explicit TQtTextFileEditor(QWidget* parent = nullptr, TFileSystem* fileSystem = nullptr);

  // The model, as the file-bound editor it is.
  [[nodiscard]] TZynTextFileEditor& FileEditor() const;

  // Raised when the control receives the focus, before the model hears of it.
  std::function<void(TQtTextFileEditor& sender)> OnEnter;

protected:
  void focusInEvent(QFocusEvent* event) override;
};

}  // namespace zyn
