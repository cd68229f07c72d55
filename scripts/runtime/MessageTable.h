// The message table: titles and texts of the store's messages with their placeholders
// "%File", "%ErrorText", "%Message" and "%Field", and the bridge from the store's reports to
// the window that shows them.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "scripts/store/StoreReporter.h"
#include "scripts/store/StoreResult.h"
#include "scripts/store/StoreSession.h"

namespace zyn {

enum TMessageIcon : std::uint8_t { miInformation, miQuestion, miWarning, miError };

// A message ready to show. buttons is a set of TMessageButton bits.
struct TMessage {
  std::string title;
  std::string text;
  std::uint8_t buttons = mbOk;
  TMessageButton defaultButton = mbOk;
  TMessageIcon icon = miInformation;
  bool fatal = false;  // the program ends after it
};

// The words of a message, with placeholders replaced; a fatal one carries
// "  Press OK to end this application" after its text and only the OK button.
[[nodiscard]] TMessage ComposeMessage(TMessageId id, const TMessageArgs& args);
[[nodiscard]] std::string_view MessageTitle(TMessageId id) noexcept;
[[nodiscard]] std::string_view MessageText(TMessageId id) noexcept;  // with placeholders
// Replaces every placeholder in text by its value (values are not searched again).
[[nodiscard]] std::string FillPlaceholders(std::string_view text, const TMessageArgs& args);

// What a window was doing when the store refused.
enum TStoreOperation : std::uint8_t { opRead, opInsert, opUpdate, opDelete };

// The message for a failed store operation: a transaction that could not start is
// "Transaction cancelled"; a record someone else deleted meanwhile is "Record Retrieval Error";
// otherwise the operation's own message (a record someone else changed meanwhile is a failed
// update: "Record Update Error").
[[nodiscard]] TMessageId MessageForFailure(TStoreOperation op, const TStoreResult& result) noexcept;
// Its placeholder values: the file's name for messages and the engine's words.
[[nodiscard]] TMessageArgs MessageArgsFor(TFileId file, const TStoreResult& result);

// What the windows implement: show a message and return the button pressed; end the program.
class TMessageSink {
public:
  virtual ~TMessageSink() = default;
  virtual TMessageButton ShowMessage(const TMessage& message) = 0;
  virtual void EndProgram() = 0;
};

// The store's reporter on top of a sink: composes from the table, shows, ends on fatal ones.
class TMessageReporter final : public TStoreReporter {
public:
  explicit TMessageReporter(TMessageSink& sink) : sink_(sink) {}
  TMessageButton Report(TMessageId id, const TMessageArgs& args) override;
  void FatalEnd() override;

private:
  TMessageSink& sink_;
};

}  // namespace zyn
