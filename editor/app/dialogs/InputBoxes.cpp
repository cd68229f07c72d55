// Go to line, Tab Size and Wrap at Column.
#include "editor/app/dialogs/InputBoxes.h"

#include "editor/app/dialogs/InputRules.h"
#include "editor/engine/CustomEditor.h"

#include <QInputDialog>
#include <QMessageBox>

#include <algorithm>

namespace zyn {

namespace {

// Asks for values in modal text boxes, and for Go to line also moves the caret. The prompts all
// pass through InputBox, which shows the dialog by way of the given TRunDialog. AskInteger adds
// the parsing for tab size and wrap column, and there a cancelled box and an unreadable number
// both come back as nothing.
std::optional<std::int32_t> AskInteger(QWidget* parent, const QString& caption,
                                       const QString& prompt, std::int32_t current,
                                       const TRunDialog& run) {
  const std::optional<QString> text =
      InputBox(parent, caption, prompt, QString::number(current), run);
  if (!text) return {};
  return ParseDecimal(text->toStdString());
}

}  // namespace

std::optional<QString> InputBox(QWidget* parent, const QString& caption, const QString& prompt,
                                const QString& initial, const TRunDialog& run) {
  QInputDialog dialog(parent);
  dialog.setInputMode(QInputDialog::TextInput);
  dialog.setWindowTitle(caption);
  dialog.setLabelText(prompt);
  dialog.setTextValue(initial);
  if (RunModal(run, dialog) != QDialog::Accepted) return {};
  // OK on an empty field returns an empty string, which is not the same as nothing: GoToLine
  // answers it with a message but stays silent on Cancel.
  return dialog.textValue();
}

void GoToLine(QWidget* parent, TZynCustomEditor& editor, const TRunDialog& run) {
  // The numbers a compiler or grep gives count the file's lines, never the rows a wrapped
  // line takes on the screen. An empty text still has its first line to go to.
  const std::int32_t count = std::max(1, editor.TextLineCount());
  const QString caption = QObject::tr("Go to Line Number");
  const std::optional<QString> text =
      InputBox(parent, caption, QObject::tr("Enter Line Number (1 to %1)").arg(count),
               QStringLiteral("1"), run);
  if (!text) return;
  const std::string typed = text->toStdString();
  // The check and the refusal below get the same text and count, so the message box has a text
  // whenever the check fails.
  if (const std::optional<std::int32_t> line = GoToLineTarget(typed, count)) {
    editor.MoveCaretToPara(*line, 1, smCollapse);
    return;
  }
  QMessageBox box(QMessageBox::Information, caption,
                  QString::fromStdString(GoToLineRefusal(typed, count)), QMessageBox::Ok, parent);
  RunModal(run, box);
}

std::optional<std::int32_t> AskTabSize(QWidget* parent, std::int32_t current,
                                       const TRunDialog& run) {
  // The range is not checked: 0 or a negative number reaches the caller as typed.
  return AskInteger(parent, QObject::tr("Tab Size"), QObject::tr("Enter Tab Size"), current, run);
}

std::optional<std::int32_t> AskWrapColumn(QWidget* parent, std::int32_t current,
                                          const TRunDialog& run) {
  return AskInteger(parent, QObject::tr("Word Wrap Column"), QObject::tr("Word Wrap at Column:"),
                    current, run);
}

}  // namespace zyn
