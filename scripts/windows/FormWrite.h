// A record form's write to the store and the questions it asks when the write fails: try
// again, write over someone else's change, or go back to the form.
#pragma once

#include "scripts/runtime/MessageTable.h"
#include "scripts/store/StoreSession.h"

#include <cstdint>
#include <functional>

namespace zyn {

class TProcedureWindow;

// How a form's write ended.
enum TFormWriteEnd : std::uint8_t {
  fwWritten,     // the record is in the file
  fwBackToForm,  // the form stays, with what the user typed
  fwCancelled,   // nothing is left to write (the record was deleted meanwhile, or the user
                 // gave up): the form ends without saving
};

// Writes with `write` until it succeeds or the user stops trying. A record someone else
// changed meanwhile is written over theirs only when the user says so (takeStored then takes
// the stored version for the next try); a record someone deleted meanwhile cancels the form;
// a file open for reading only says so once and goes back to the form, since trying again
// cannot help.
[[nodiscard]] TFormWriteEnd WriteFormRecord(TProcedureWindow& form, TFileId file,
                                            TStoreOperation operation,
                                            const std::function<TStoreResult()>& write,
                                            const std::function<void()>& takeStored);

// The same for the deletion of the form's record, after the user confirmed it: true when
// it is deleted.
[[nodiscard]] bool DeleteFormRecord(TProcedureWindow& form, TFileId file,
                                    const std::function<TStoreResult()>& remove,
                                    const std::function<void()>& takeStored);

}  // namespace zyn
