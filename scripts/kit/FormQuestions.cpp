// The texts of the forms' own questions.
#include "scripts/kit/FormQuestions.h"

#include "common/Translate.h"
#include "scripts/kit/WindowServices.h"

#include <QCoreApplication>

namespace zyn {

namespace {

// The lookup uses the context "FormQuestions", so each literal passed in must be marked with
// QT_TRANSLATE_NOOP under that same context. Otherwise the translation is not found and Qt gives
// back the source text. The result is UTF-8.
std::string Words(const char* text) {
  return QCoreApplication::translate("FormQuestions", text).toStdString();
}

}  // namespace

TMessage StaleRecordQuestion(const TMessageArgs& args) {
  // Starts from the table's composed message, so whatever is not replaced below stays as the table
  // has it.
  TMessage question = ComposeMessage(msgRecordUpdateError, args);
  // One question with buttons that say what they do, instead of the table's "save again?".
  question.text = Words(QT_TRANSLATE_NOOP(
      "FormQuestions",
      "This record was changed elsewhere since this form read it.\n\n"
      "Overwrite replaces that change with this form's values. Keep Theirs closes the form and "
      "keeps the other change. Cancel goes back to the form."));
  // Only the labels change: the answers are still mbYes and mbNo, and callers must test for those.
  // The "&" marks the letter that works as the button's shortcut.
  question.buttonTexts = {{mbYes, Words(QT_TRANSLATE_NOOP("FormQuestions", "&Overwrite"))},
                          {mbNo, Words(QT_TRANSLATE_NOOP("FormQuestions", "&Keep Theirs"))}};
  question.defaultButton = mbCancel;
  return question;
}

TMessage ReadOnlyFileMessage(TStoreOperation operation, const TMessageArgs& args) {
  // Any operation other than a delete or an insert counts as an update, here and in the choice of
  // text below.
  const TMessageId id = operation == opDelete   ? msgRecordDeleteError
                        : operation == opInsert ? msgRecordInsertError
                                                : msgRecordUpdateError;
  // Built from an empty message rather than the table's, so the buttons stay at the defaults of
  // TMessage.
  TMessage message;
  message.title = Translate("MessageTable", std::string(MessageTitle(id)).c_str());
  // The file name goes in after the translation, because the lookup needs the text with its %1
  // still in place.
  message.text = FillNumbered(
      Words(operation == opDelete   ? QT_TRANSLATE_NOOP("FormQuestions",
                                                        "The %1 file is open for reading only, so "
                                                          "this record cannot be deleted.")
            : operation == opInsert ? QT_TRANSLATE_NOOP("FormQuestions",
                                                        "The %1 file is open for reading only, so "
                                                        "this record cannot be added.")
                                    : QT_TRANSLATE_NOOP("FormQuestions",
                                                        "The %1 file is open for reading only, so "
                                                        "this record cannot be changed.")),
      {args.file});
  message.icon = miWarning;
  return message;
}

TMessage DiscardChangesQuestion(int forms) {
  // A count of 0 or 1 gets the single-form text; 3 gives "3 open forms hold changes...".
  return YesNoQuestion(
      Words(QT_TRANSLATE_NOOP("FormQuestions", "Discard Changes")),
      forms <= 1 ? Words(QT_TRANSLATE_NOOP("FormQuestions",
                                           "The changes in this form have not been saved. Close "
                                           "it and discard them?"))
                 : FillNumbered(Words(QT_TRANSLATE_NOOP("FormQuestions",
                                                        "%1 open forms hold changes that have not "
                                                        "been saved. Close them and discard the "
                                                        "changes?")),
                                {std::to_string(forms)}));
}

}  // namespace zyn
