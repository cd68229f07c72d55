// TQtEditorAccessible: what assistive technology sees of an editor widget through Qt's
// accessibility layer: an editable, multi-line text with its caret and selection, read and
// changed through the editor model, and the model's changes sent on as Qt's text events.
#pragma once

#include "editor/engine/AccessibleText.h"

#include <QAccessibleWidget>

#include <memory>

namespace zyn {

class TQtEditorWidget;

// Offsets are characters as the editor counts them (what AT-SPI means by an offset). Once
// the widget's model is gone (the widget is being destroyed) the interface is no longer valid
// and every question gets an empty answer.
class TQtEditorAccessible final : public QAccessibleWidget,
                                  public QAccessibleTextInterface,
                                  public QAccessibleEditableTextInterface,
                                  private IAccessibleTextSink {
public:
  explicit TQtEditorAccessible(TQtEditorWidget* widget);
  ~TQtEditorAccessible() override;
  TQtEditorAccessible(const TQtEditorAccessible&) = delete;
  TQtEditorAccessible& operator=(const TQtEditorAccessible&) = delete;

  // Where the events go: to Qt's accessibility layer, which passes them on only while an
  // assistive tool listens; a test may take them itself (nullptr gives them back to Qt).
  using TEventSender = void (*)(QAccessibleEvent* event);
  static void SetEventSender(TEventSender sender);

  [[nodiscard]] bool isValid() const override;
  void* interface_cast(QAccessible::InterfaceType type) override;
  [[nodiscard]] QAccessible::State state() const override;
  [[nodiscard]] QString text(QAccessible::Text kind) const override;

  // ---- QAccessibleTextInterface ----
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
  [[nodiscard]] int selectionCount() const override;
  void addSelection(int startOffset, int endOffset) override;
  void removeSelection(int selectionIndex) override;
  void setSelection(int selectionIndex, int startOffset, int endOffset) override;
  [[nodiscard]] int cursorPosition() const override;
  void setCursorPosition(int position) override;
  [[nodiscard]] QString text(int startOffset, int endOffset) const override;
  [[nodiscard]] QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const override;
  [[nodiscard]] QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                        int* startOffset, int* endOffset) const override;
  [[nodiscard]] QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                     int* startOffset, int* endOffset) const override;
  [[nodiscard]] int characterCount() const override;
  [[nodiscard]] QRect characterRect(int offset) const override;
  [[nodiscard]] int offsetAtPoint(const QPoint& point) const override;
  void scrollToSubstring(int startIndex, int endIndex) override;
  [[nodiscard]] QString attributes(int offset, int* startOffset, int* endOffset) const override;

  // ---- QAccessibleEditableTextInterface ----
  void deleteText(int startOffset, int endOffset) override;
  void insertText(int offset, const QString& text) override;
  void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
  [[nodiscard]] TQtEditorWidget& Widget() const;
  [[nodiscard]] QString Unit(TTextRange range, int* startOffset, int* endOffset) const;
  static void Send(QAccessibleEvent& event);

  // ---- IAccessibleTextSink ----
  void TextInserted(std::int64_t offset, const std::string& text) override;
  void TextRemoved(std::int64_t offset, const std::string& text) override;
  void CaretMoved(std::int64_t offset) override;
  void SelectionChanged(std::int64_t start, std::int64_t end) override;

  // The reader is asked from const functions of Qt's interface; reading counts as it goes.
  std::unique_ptr<TAccessibleText> reader_;
};

// Makes Qt use TQtEditorAccessible for every editor widget; done once, the first time.
void InstallEditorAccessibility();

}  // namespace zyn
