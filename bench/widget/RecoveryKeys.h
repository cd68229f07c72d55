// The keystroke in a ZynEdit document with the recovery journal off and on.
#pragma once

namespace zyn {

// Prints widget.keystroke_recovery_off_ms, _on_ms and their ratio.
void MeasureKeysWithRecovery();

}  // namespace zyn
