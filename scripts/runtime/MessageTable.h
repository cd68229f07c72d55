// The message table: titles, texts and buttons of the messages about the record files, with
// their placeholders "%File", "%ErrorText", "%Message" and "%Field", and which message tells
// the user of a store result or an opening step.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "scripts/store/OpenSteps.h"
#include "scripts/store/StoreResult.h"
#include "scripts/store/StoreSession.h"

namespace zyn {

// Every message of the table.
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
  msgNewerVersion,       // a file of a newer version, opened read-only
  msgFileLoadError,      // a text file to show could not be read; its window ends
  msgFileDamaged,        // the check after an unclean end found damage a rebuild did not mend
  msgRebuildDamaged,     // Yes / No: a damaged file met later; Yes rebuilds its keys
  msgNoDatabase,         // Yes / No: a file that holds no database; Yes sets it aside
  msgFileSetAside,       // such a file was set aside and a new empty one started
  msgSalvageDamaged,     // Yes / No: a damaged file; Yes saves what can be read into a new one
  msgSalvaged,           // what could be read was saved into a new file
  msgSalvageFailed,      // the salvage failed; the damaged file is opened read-only
  msgOtherDataFolder,    // Yes / No: after a library that cannot be opened, start on another
                         // data folder instead of only ending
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

enum TMessageIcon : std::uint8_t { miInformation, miQuestion, miWarning, miError };

// A message ready to show. buttons is a set of TMessageButton bits.
struct TMessage {
  std::string title;
  std::string text;
  std::uint8_t buttons = mbOk;
  TMessageButton defaultButton = mbOk;
  TMessageIcon icon = miInformation;
  bool fatal = false;  // the program ends after it
  // Words of our own for some of the buttons ("&Overwrite" for Yes), so that each button
  // says what it does; the others keep the desktop's words.
  std::vector<std::pair<TMessageButton, std::string>> buttonTexts;
};

// A message of our own (not of the store's table) with one OK button.
[[nodiscard]] TMessage InformationMessage(std::string title, std::string text);
// The same with the warning icon: a refusal, or a step that failed.
[[nodiscard]] TMessage WarningMessage(std::string title, std::string text);
// A question of our own with Yes and No, No the default, so that a hurried Enter changes
// nothing.
[[nodiscard]] TMessage YesNoQuestion(std::string title, std::string text,
                                     TMessageIcon icon = miQuestion);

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

// The message that tells the user of a step of opening a file: a file that could not be
// created is "File Creation Error", damaged keys "Invalid Key" and, when they cannot be rebuilt,
// "Key was not built", refused write access "Access Denied", any other failure "File Access
// Error", a file of a newer version "Newer File Version". The three failing steps are the
// fatal messages.
[[nodiscard]] TMessageId MessageForOpenStep(TOpenStep step) noexcept;
// Its placeholder values.
[[nodiscard]] TMessageArgs MessageArgsFor(const TOpenEvent& event);

}  // namespace zyn
