// Results of the store's operations: a code the windows branch on and the engine's error text
// for the "%ErrorText" of a message.
#pragma once
#include <cstdint>
#include <string>

namespace zyn {

enum TStoreCode : std::uint8_t {
  scOk = 0,
  scNotFound,       // no record with that key or position
  scChanged,        // someone else wrote the record since it was read: nothing was written
  scDeleted,        // someone else deleted the record since it was read: nothing was written
  scNoTransaction,  // the transaction could not be started in time: nothing was written
  scReadOnly,       // the file is open for reading only
  scNotOpen,        // the file is not open in this session
  scBadFilter,      // a filter expression could not be parsed; the view runs unfiltered
  scBusy,           // another program or window kept the file locked through the wait, also
                    // when tried once more: nothing was written
  scDamaged,        // the file is damaged ("malformed"): nothing was written; rebuilding its
                    // keys may mend it
  scError,          // any other engine failure: nothing was written
};

struct [[nodiscard]] TStoreResult {
  TStoreCode code = scOk;
  std::string errorText;  // the engine's words, or the store's own marked under "StoreWords";
                          // empty on success

  [[nodiscard]] bool Ok() const noexcept { return code == scOk; }
  explicit operator bool() const noexcept { return Ok(); }
  static TStoreResult Success() { return {}; }
  static TStoreResult Failure(TStoreCode c, std::string text) { return {c, std::move(text)}; }
};

}  // namespace zyn
