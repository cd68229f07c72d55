// Titles and texts of the store's messages.
#include "scripts/runtime/MessageTable.h"

#include "common/Translate.h"

namespace zyn {

namespace {

// The catalogues' context of the table's texts.
constexpr const char* kContext = "MessageTable";

// Turns a message id, a failed store operation or an opening step into words, buttons and an icon
// ready to show. Each table row holds English text with its placeholders still in it. A caller
// picks an id with MessageForFailure or MessageForOpenStep, gathers the values with MessageArgsFor
// and hands both to ComposeMessage, which translates the row's words and then fills in the values.
// Messages with words of their own skip the table and are built from InformationMessage. The rows
// are constant, so nothing is shared that changes.
struct TEntry {
  TMessageId id;
  const char* title;
  const char* text;
  std::uint8_t buttons;
  TMessageButton defaultButton;
  TMessageIcon icon;
  bool fatal;
};

// Rows are found by id, so their order is free except for the first, which EntryOf also returns
// for an id without a row. The context written in each mark must stay equal to kContext, because
// ComposeMessage looks the words up under that name. Titles are never searched for placeholders,
// so one written there would be shown as it stands. The default button must be among the row's
// buttons: 2 | 4 | 8 = 14 offers Yes, No and Cancel, with Yes as the default.
const TEntry kTable[] = {
    {msgFileCreationError, ZYN_TRANSLATE_NOOP("MessageTable", "File Creation Error"),
     ZYN_TRANSLATE_NOOP("MessageTable", "Error: (%ErrorText) creating %File."), mbOk, mbOk, miError,
     true},
    {msgInvalidKey, ZYN_TRANSLATE_NOOP("MessageTable", "Invalid Key"),
     ZYN_TRANSLATE_NOOP("MessageTable", "%File key file is invalid. Key must be rebuilt."), mbOk,
     mbOk, miWarning, false},
    {msgKeyNotBuilt, ZYN_TRANSLATE_NOOP("MessageTable", "Key was not built"),
     ZYN_TRANSLATE_NOOP("MessageTable", "Error: (%ErrorText) repairing key for %File."), mbOk, mbOk,
     miError, true},
    {msgAccessDenied, ZYN_TRANSLATE_NOOP("MessageTable", "Access Denied"),
     ZYN_TRANSLATE_NOOP("MessageTable", "Could not get write access to %File so trying read-only."),
     mbOk, mbOk, miWarning, false},
    {msgFileAccessError, ZYN_TRANSLATE_NOOP("MessageTable", "File Access Error"),
     ZYN_TRANSLATE_NOOP("MessageTable", "File (%File) could not be opened.  Error: %ErrorText."),
     mbOk, mbOk, miError, true},
    {msgTransactionCancelled, ZYN_TRANSLATE_NOOP("MessageTable", "Transaction cancelled"),
     ZYN_TRANSLATE_NOOP("MessageTable",
                        "Error: (%ErrorText) attempting to frame the transaction on %File."),
     mbOk, mbOk, miError, false},
    {msgRecordUpdateError, ZYN_TRANSLATE_NOOP("MessageTable", "Record Update Error"),
     ZYN_TRANSLATE_NOOP(
         "MessageTable",
         "An error was experienced changing this record. Do you want to try to save again?"),
     mbYes | mbNo | mbCancel, mbYes, miQuestion, false},
    {msgRecordInsertError, ZYN_TRANSLATE_NOOP("MessageTable", "Record Insert Error"),
     ZYN_TRANSLATE_NOOP(
         "MessageTable",
         "An error was experienced during the creation of a record. Error: %ErrorText."),
     mbOk, mbOk, miError, false},
    {msgRecordRetrievalError, ZYN_TRANSLATE_NOOP("MessageTable", "Record Retrieval Error"),
     ZYN_TRANSLATE_NOOP(
         "MessageTable",
         "Error: (%ErrorText) attempting to access a record from the %File file.  Returning to "
         "previous window."),
     mbOk, mbOk, miError, false},
    {msgViewOpenError, ZYN_TRANSLATE_NOOP("MessageTable", "View Open Error"),
     ZYN_TRANSLATE_NOOP("MessageTable",
                        "Error: (%ErrorText) attempting to open the current VIEW. Filter and Range "
                        "Limits ignored."),
     mbOk, mbOk, miWarning, false},
    {msgConfirmDelete, ZYN_TRANSLATE_NOOP("MessageTable", "Confirm Delete"),
     ZYN_TRANSLATE_NOOP("MessageTable", "Are you sure you want to delete the highlighted record?"),
     mbYes | mbNo, mbNo, miQuestion, false},
    {msgRecordDeleteError, ZYN_TRANSLATE_NOOP("MessageTable", "Record Delete Error"),
     ZYN_TRANSLATE_NOOP(
         "MessageTable",
         "An error was experienced deleting this record. Do you want to try to delete it again?"),
     mbYes | mbNo, mbYes, miQuestion, false},
    {msgNewerVersion, ZYN_TRANSLATE_NOOP("MessageTable", "Newer File Version"),
     ZYN_TRANSLATE_NOOP(
         "MessageTable",
         "%File was written by a newer version of this program. It is opened read-only, so that "
         "nothing in it is changed."),
     mbOk, mbOk, miWarning, false},
    {msgFileLoadError, ZYN_TRANSLATE_NOOP("MessageTable", "File Load Error"),
     ZYN_TRANSLATE_NOOP("MessageTable", "%File File Load Error.  Error: %ErrorText."), mbOk, mbOk,
     miError, false},
    {msgFileDamaged, ZYN_TRANSLATE_NOOP("MessageTable", "Damaged File"),
     ZYN_TRANSLATE_NOOP(
         "MessageTable",
         "%File is damaged (%ErrorText). It is opened read-only, so that nothing more is written "
         "into it. Restore it from a backup or repair it with the SQLite tools."),
     mbOk, mbOk, miError, false},
    {msgRebuildDamaged, ZYN_TRANSLATE_NOOP("MessageTable", "Damaged File"),
     ZYN_TRANSLATE_NOOP("MessageTable",
                        "%File is damaged (%ErrorText). Do you want to rebuild its keys now?"),
     mbYes | mbNo, mbYes, miError, false},
    {msgNoDatabase, ZYN_TRANSLATE_NOOP("MessageTable", "Damaged File"),
     ZYN_TRANSLATE_NOOP(
         "MessageTable",
         "%File holds no library (%ErrorText). Do you want to set the file aside, where it is kept "
         "as it is, and start a new empty %File file?"),
     mbYes | mbNo, mbNo, miError, false},
    {msgFileSetAside, ZYN_TRANSLATE_NOOP("MessageTable", "Damaged File"),
     ZYN_TRANSLATE_NOOP(
         "MessageTable",
         "The %File file that held no library is kept as %ErrorText. A new empty %File file was "
         "started in its place."),
     mbOk, mbOk, miWarning, false},
    {msgSalvageDamaged, ZYN_TRANSLATE_NOOP("MessageTable", "Damaged File"),
     ZYN_TRANSLATE_NOOP(
         "MessageTable",
         "%File is damaged (%ErrorText). Do you want to save every record that can still be read "
         "into a new %File file in its place? The damaged file is kept as it is, under a new name. "
         "Otherwise it is opened read-only."),
     mbYes | mbNo, mbYes, miError, false},
    {msgSalvaged, ZYN_TRANSLATE_NOOP("MessageTable", "Damaged File"),
     ZYN_TRANSLATE_NOOP("MessageTable",
                        "What could be read of %File is in a new file: %ErrorText."),
     mbOk, mbOk, miWarning, false},
    {msgSalvageFailed, ZYN_TRANSLATE_NOOP("MessageTable", "Damaged File"),
     ZYN_TRANSLATE_NOOP("MessageTable",
                        "What could be read of %File could not be saved (%ErrorText). It is opened "
                        "read-only, as it "
                        "was."),
     mbOk, mbOk, miError, false},
    {msgOtherDataFolder, ZYN_TRANSLATE_NOOP("MessageTable", "Another Data Folder"),
     ZYN_TRANSLATE_NOOP("MessageTable",
                        "The Script Manager cannot go on with the %File file in %ErrorText. Do you "
                        "want to start it "
                        "on another data folder?"),
     mbYes | mbNo, mbNo, miQuestion, false},
};

const TEntry& EntryOf(TMessageId id) {
  for (const auto& e : kTable) {
    if (e.id == id) return e;
  }
  // An id without a row gets the first one, the fatal file creation message, so the returned
  // reference is always valid. A new id therefore needs its own row, or its message would end the
  // program under the wrong title.
  return kTable[0];
}

}  // namespace

// The English title, not translated. The view points into a string literal and stays valid for the
// whole run.
std::string_view MessageTitle(TMessageId id) noexcept {
  return EntryOf(id).title;
}

// The English text, neither translated nor filled in; ComposeMessage does both.
std::string_view MessageText(TMessageId id) noexcept {
  return EntryOf(id).text;
}

// One pass from left to right. With file "A" and errorText "%File", the text "(%ErrorText) %File"
// becomes "(%File) A": pos moves only through text, so a value that looks like a placeholder is
// kept as it is.
std::string FillPlaceholders(std::string_view text, const TMessageArgs& args) {
  struct TPlaceholder {
    std::string_view name;
    // Points into args, which outlives the call, so no value is copied before it is needed.
    const std::string* value;
  };
  // Longest first is not needed: no placeholder is a prefix of another.
  const TPlaceholder placeholders[] = {{"%File", &args.file},
                                       {"%ErrorText", &args.errorText},
                                       {"%Message", &args.message},
                                       {"%Field", &args.field}};
  std::string out;
  std::size_t pos = 0;
  while (pos < text.size()) {
    bool replaced = false;
    if (text[pos] == '%') {
      for (const auto& p : placeholders) {
        // The match is exact in letter case and ignores what follows, so "%Files" gives the value
        // and then "s". Near the end of text substr returns a shorter piece, which simply does not
        // match.
        if (text.substr(pos, p.name.size()) == p.name) {
          out += *p.value;
          pos += p.name.size();
          replaced = true;
          break;
        }
      }
    }
    // Ordinary characters come through here, and so does a "%" that starts no known name: "100%"
    // stays "100%". Either way pos grows, so the loop ends.
    if (!replaced) out += text[pos++];
  }
  return out;
}

// Takes the words as final: nothing is translated or filled in here. The OK button, the
// information icon and the non-fatal state are the defaults of TMessage, which the next two
// functions build on.
TMessage InformationMessage(std::string title, std::string text) {
  TMessage m;
  m.title = std::move(title);
  m.text = std::move(text);
  return m;
}

TMessage WarningMessage(std::string title, std::string text) {
  TMessage m = InformationMessage(std::move(title), std::move(text));
  m.icon = miWarning;
  return m;
}

TMessage YesNoQuestion(std::string title, std::string text, TMessageIcon icon) {
  TMessage m = InformationMessage(std::move(title), std::move(text));
  m.buttons = mbYes | mbNo;
  // Must be changed together with the buttons, since the default taken over from
  // InformationMessage is OK, which this message does not offer.
  m.defaultButton = mbNo;
  m.icon = icon;
  return m;
}

TMessage ComposeMessage(TMessageId id, const TMessageArgs& args) {
  const TEntry& e = EntryOf(id);
  TMessage m;
  m.title = Translate(kContext, e.title);
  // Translated first and filled in afterwards: the catalogues know the text with its placeholders,
  // so a text that already held a file name would not be found there.
  m.text = FillPlaceholders(Translate(kContext, e.text), args);
  m.buttons = e.buttons;
  m.defaultButton = e.defaultButton;
  m.icon = e.icon;
  m.fatal = e.fatal;
  if (e.fatal) {
    // Added after the filling, as a text of its own, so the fatal rows need not repeat it. The two
    // leading blanks part it from the sentence before and belong to the text that is looked up.
    m.text += Translate(kContext,
                        ZYN_TRANSLATE_NOOP("MessageTable", "  Press OK to end this application"));
    // A fatal message leaves nothing to choose, so OK replaces whatever buttons the row names.
    m.buttons = mbOk;
    m.defaultButton = mbOk;
  }
  return m;
}

// The result's code is looked at before the operation, and the order of the tests decides. An
// update of a record that was deleted meanwhile gives the retrieval message and not the update
// one, which would offer to save again. A damaged file gives the rebuild question even while
// reading.
TMessageId MessageForFailure(TStoreOperation op, const TStoreResult& result) noexcept {
  if (result.code == scNoTransaction) return msgTransactionCancelled;
  if (result.code == scDamaged) return msgRebuildDamaged;
  if (result.code == scDeleted || op == opRead) return msgRecordRetrievalError;
  switch (op) {
    case opInsert: return msgRecordInsertError;
    case opUpdate: return msgRecordUpdateError;
    // Only opDelete is left for this case, as opRead has returned above.
    default: return msgRecordDeleteError;
  }
}

// Fills only the file and the error text; the other two values stay empty, so their placeholders
// would vanish from a text that had them.
TMessageArgs MessageArgsFor(TFileId file, const TStoreResult& result) {
  TMessageArgs args;
  args.file = FileLabel(file);
  // The store's own words are marked for the catalogues; the engine's pass through as they are.
  args.errorText = Translate("StoreWords", result.errorText.c_str());
  return args;
}

// The switch has no default, so that a compiler which checks enum switches can point out a step
// added later without a message. Steps that leave the switch get the fatal access message below.
TMessageId MessageForOpenStep(TOpenStep step) noexcept {
  switch (step) {
    case osCreateFailed: return msgFileCreationError;
    case osKeysDamaged: return msgInvalidKey;
    case osKeysNotRebuilt: return msgKeyNotBuilt;
    case osWriteDenied: return msgAccessDenied;
    case osNewerVersion: return msgNewerVersion;
    case osFileDamaged: return msgFileDamaged;
    case osNoDatabase: return msgNoDatabase;
    case osSetAside: return msgFileSetAside;
    case osSalvaged: return msgSalvaged;
    case osSalvageFailed: return msgSalvageFailed;
    // These two have no message of their own and share the general one after the switch.
    case osOpenFailed:
    case osOpenCancelled: break;
  }
  return msgFileAccessError;
}

// Takes the event's words as they are; unlike the overload for store results, it translates
// nothing.
TMessageArgs MessageArgsFor(const TOpenEvent& event) {
  TMessageArgs args;
  args.file = event.file;
  args.errorText = event.errorText;
  return args;
}

}  // namespace zyn
