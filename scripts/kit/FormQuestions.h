// The questions a form asks before it writes over someone else's change or throws the
// user's input away.
#pragma once

#include "scripts/runtime/MessageTable.h"

namespace zyn {

// "Record Update Error" for a record that another window or program changed since the form
// read it: Overwrite (Yes) replaces that change, Keep Theirs (No) ends the form, Cancel (back
// to the form) is the default, so that a hurried Enter loses nobody's work.
[[nodiscard]] TMessage StaleRecordQuestion(const TMessageArgs& args);
// The failure of a write to a file that is open for reading only: the operation's title with
// a text that says why, and only OK, since trying again cannot succeed.
[[nodiscard]] TMessage ReadOnlyFileMessage(TStoreOperation operation, const TMessageArgs& args);
// Whether to close windows whose changed fields were not saved; No is the default.
// forms is the number of such windows (the frame asks once for all of them).
[[nodiscard]] TMessage DiscardChangesQuestion(int forms = 1);

}  // namespace zyn
