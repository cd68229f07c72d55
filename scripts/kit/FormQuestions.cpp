// The texts of the forms' own questions.
#include "scripts/kit/FormQuestions.h"

#include "scripts/kit/WindowServices.h"

namespace zyn {

TMessage StaleRecordQuestion(const TMessageArgs& args) {
  TMessage question = ComposeMessage(msgRecordUpdateError, args);
  // One question with buttons that say what they do, instead of the table's "save again?".
  question.text =
      "This record was changed elsewhere since this form read it.\n\n"
      "Overwrite replaces that change with this form's values. Keep Theirs closes the form and "
      "keeps the other change. Cancel goes back to the form.";
  question.buttonTexts = {{mbYes, "&Overwrite"}, {mbNo, "&Keep Theirs"}};
  question.defaultButton = mbCancel;
  return question;
}

TMessage ReadOnlyFileMessage(TStoreOperation operation, const TMessageArgs& args) {
  const TMessageId id = operation == opDelete   ? msgRecordDeleteError
                        : operation == opInsert ? msgRecordInsertError
                                                : msgRecordUpdateError;
  TMessage message;
  message.title = std::string(MessageTitle(id));
  message.text = "The " + args.file + " file is open for reading only, so this record cannot be " +
                 (operation == opDelete   ? "deleted."
                  : operation == opInsert ? "added."
                                          : "changed.");
  message.icon = miWarning;
  return message;
}

TMessage DiscardChangesQuestion(int forms) {
  return YesNoQuestion("Discard Changes",
                       forms <= 1 ? "The changes in this form have not been saved. Close it and "
                                    "discard them?"
                                  : std::to_string(forms) +
                                        " open forms hold changes that have not been saved. Close "
                                        "them and discard the changes?");
}

}  // namespace zyn
