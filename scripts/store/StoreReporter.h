// How the store tells the user about the steps of opening a file. The store never shows
// anything: it names the message and its values, and the program (the message table in the
// runtime and a window-side sink) words it, shows it and, for a fatal one, ends the program.
#pragma once
#include <cstdint>
#include <string>

namespace zyn {

// Every message of the record store; the runtime's message table holds their titles and texts.
enum TMessageId : std::uint8_t {
  msgFileCreationError,  // fatal
  msgInvalidKey,
  msgKeyNotBuilt,  // fatal
  msgAccessDenied,
  msgFileAccessError,  // fatal
  msgTransactionCancelled,
  msgRecordUpdateError,  // Yes / No / Cancel
  msgRecordInsertError,
  msgRecordRetrievalError,
  msgViewOpenError,
  msgConfirmDelete,      // Yes / No
  msgRecordDeleteError,  // Yes / No
};

// The values of the placeholders "%File", "%ErrorText", "%Message" and "%Field".
struct TMessageArgs {
  std::string file;
  std::string errorText;
  std::string message;
  std::string field;
};

// The answer the user gave.
enum TMessageButton : std::uint8_t { mbOk = 1, mbYes = 2, mbNo = 4, mbCancel = 8 };

class TStoreReporter {
public:
  virtual ~TStoreReporter() = default;
  // Shows the message and returns the button pressed (mbOk for a one-button message).
  virtual TMessageButton Report(TMessageId id, const TMessageArgs& args) = 0;
  // Ends the program after a fatal message. If it returns (tests), the store gives up the open.
  virtual void FatalEnd() = 0;
};

}  // namespace zyn
