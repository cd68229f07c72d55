// The write loop both record forms share.
#include "scripts/windows/FormWrite.h"

#include "scripts/kit/FormQuestions.h"
#include "scripts/kit/ProcedureWindow.h"

namespace zyn {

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
    const TMessageButton answer =
        written.code == scChanged ? form.Show(StaleRecordQuestion(args)) : form.Report(id, args);
    if (id == msgRecordRetrievalError) return fwCancelled;  // nothing is left to change
    if (id != msgRecordUpdateError) return fwBackToForm;
    if (answer == mbNo) return fwCancelled;
    if (answer != mbYes) return fwBackToForm;
    if (written.code == scChanged) takeStored();
  }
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

}  // namespace zyn
