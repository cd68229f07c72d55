// A record form's write to the store and the questions it asks when the write fails: try
// again, write over someone else's change, or go back to the form.
#pragma once

#include "scripts/runtime/MessageTable.h"
#include "scripts/store/StoreSession.h"

#include <cstdint>
#include <functional>

namespace zyn {

class TFieldHistory;
class TProcedureWindow;

// Writes the form's record with `write` until it succeeds or the user stops trying, and ends
// the form as the write ended. A record someone else changed meanwhile is written over theirs
// only when the user says so (takeStored then takes the stored version for the next try); a
// record someone deleted meanwhile, or a user who gives up, ends the form without saving; a
// file open for reading only says so once and goes back to the form, since trying again
// cannot help. Once the record is written, `saved` runs and the form ends completed. True when
// the form has ended, false when it stays with what the user typed.
[[nodiscard]] bool SaveFormRecord(TProcedureWindow& form, TFileId file, TStoreOperation operation,
                                  const std::function<TStoreResult()>& write,
                                  const std::function<void()>& takeStored,
                                  const std::function<void()>& saved);

// The toolbar commands a record form takes: "Previous value" puts back what the form last
// saved in the focused field; a move saves the record with `save`, and the list that called
// the form moves on and opens it again on the neighbouring record. False for other commands.
bool TakeFormCommand(TProcedureWindow& form, TFieldHistory& history, std::uint16_t command,
                     const std::function<bool()>& save);
[[nodiscard]] bool FormUnderstandsCommand(std::uint16_t command);

// The same for the deletion of the form's record, after the user confirmed it: true when
// it is deleted.
[[nodiscard]] bool DeleteFormRecord(TProcedureWindow& form, TFileId file,
                                    const std::function<TStoreResult()>& remove,
                                    const std::function<void()>& takeStored);

}  // namespace zyn
