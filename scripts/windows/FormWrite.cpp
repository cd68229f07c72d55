// The write loop both record forms share.
#include "scripts/windows/FormWrite.h"

#include "scripts/kit/FieldHistory.h"
#include "scripts/kit/FormQuestions.h"
#include "scripts/kit/ProcedureWindow.h"
#include "scripts/kit/ToolbarCommands.h"

#include <cstdint>

namespace zyn {

namespace {

// How a form's write ended.
enum TFormWriteEnd : std::uint8_t {
  // Repeats a record form's write or deletion until it succeeds or the user's answer ends it.
  // SaveFormRecord turns the end of WriteFormRecord's loop into a completed form, a cancelled one
  // or one that stays open. DeleteFormRecord has a loop of its own and leaves ending the form to
  // its caller. TakeFormCommand leaves a move in Globals().NavRequest, which survives only when
  // the save completed the form.
  fwWritten,     // the record is in the file
  fwBackToForm,  // the form stays, with what the user typed
  fwCancelled,   // nothing is left to write: the form ends without saving
};

TFormWriteEnd WriteFormRecord(TProcedureWindow& form, TFileId file, TStoreOperation operation,
                              const std::function<TStoreResult()>& write,
                              const std::function<void()>& takeStored) {
  for (;;) {
    const TStoreResult written = write();
    if (written) return fwWritten;
    const TMessageArgs args = MessageArgsFor(file, written);
    if (written.code == scReadOnly) {
      (void)form.Show(ReadOnlyFileMessage(operation, args));
      return fwBackToForm;
    }
    const TMessageId id = MessageForFailure(operation, written);
    // A record changed by someone else gets its own question; other failures get the message of
    // their id.
    const TMessageButton answer =
        written.code == scChanged ? form.Show(StaleRecordQuestion(args)) : form.Report(id, args);
    if (id == msgRecordRetrievalError) return fwCancelled;  // nothing is left to change
    if (id != msgRecordUpdateError) return fwBackToForm;
    // No gives up the save, Yes goes round the loop again, and another answer returns to the form.
    if (answer == mbNo) return fwCancelled;
    if (answer != mbYes) return fwBackToForm;
    // Only a changed record needs the stored version; a retry after another failure leaves it
    // alone.
    if (written.code == scChanged) takeStored();
  }
}

}  // namespace

bool SaveFormRecord(TProcedureWindow& form, TFileId file, TStoreOperation operation,
                    const std::function<TStoreResult()>& write,
                    const std::function<void()>& takeStored, const std::function<void()>& saved) {
  switch (WriteFormRecord(form, file, operation, write, takeStored)) {
    case fwBackToForm: return false;
    // True says that the form has ended, not that the record was written; Response() tells the two
    // apart.
    case fwCancelled: form.EndWith(RequestCancelled); return true;
    case fwWritten: break;
  }
  saved();
  form.EndWith(RequestCompleted);
  return true;
}

bool DeleteFormRecord(TProcedureWindow& form, TFileId file,
                      const std::function<TStoreResult()>& remove,
                      const std::function<void()>& takeStored) {
  for (;;) {
    const TStoreResult deleted = remove();
    if (deleted) return true;
    if (deleted.code == scReadOnly) {
      (void)form.Show(ReadOnlyFileMessage(opDelete, MessageArgsFor(file, deleted)));
      return false;
    }
    const TMessageId id = MessageForFailure(opDelete, deleted);
    const TMessageButton answer = form.Report(id, MessageArgsFor(file, deleted));
    if (id != msgRecordDeleteError || answer != mbYes) return false;
    if (deleted.code == scChanged) takeStored();
  }
}

bool TakeFormCommand(TProcedureWindow& form, TFieldHistory& history, std::uint16_t command,
                     const std::function<bool()>& save) {
  if (command == cmdPreviousValue) {
    history.Restore(form.focusWidget());
    return true;
  }
  // This relies on the move commands having adjacent numbers, from cmdLastPage up to
  // cmdPriorRecord.
  if (command >= cmdLastPage && command <= cmdPriorRecord) {
    Globals().NavRequest = command;
    // save() also returns true when the user gave up the write, so the response is checked too;
    // otherwise the move would outlive a cancelled form.
    if (!save() || form.Response() != RequestCompleted) Globals().NavRequest = NoNavRequest;
    return true;
  }
  return false;
}

bool FormUnderstandsCommand(std::uint16_t command) {
  // The test must stay the same as in TakeFormCommand, so that what is offered is also taken.
  return command == cmdPreviousValue || (command >= cmdLastPage && command <= cmdPriorRecord);
}

}  // namespace zyn
