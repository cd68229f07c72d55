// The message table: placeholders, fatal endings, and the messages of the opening steps.
#include "scripts/runtime/MessageTable.h"

#include "common/Translate.h"

#include <gtest/gtest.h>

namespace {

using namespace zyn;

// Checks the way from an event to the message shown for it. A failed store operation or an opening
// step is first mapped to a message id, MessageArgsFor turns the same event into the values, and
// ComposeMessage puts these into the id's text and adds title, buttons and the fatal mark. The
// tables compare the full wording, so a changed space or full stop in a message fails here. One
// test also sets the translator, which outlives the call that uses it and so has to be taken off
// again.
TEST(MessageTable, ComposedTexts) {
  TMessageArgs args;
  args.file = "Scripts";
  // The value holds a placeholder's name on purpose. If filled text were searched again, it would
  // come out as "disk full Scripts".
  args.errorText = "disk full %File";
  struct Case {
    TMessageId id;
    const char* title;
    const char* text;
    // A set of bits: mbYes | mbNo | mbCancel offers three buttons, and the comparison fails on an
    // extra one as well as on a missing one.
    std::uint8_t buttons;
  };
  const Case cases[] = {
      {msgFileCreationError, "File Creation Error",
       "Error: (disk full %File) creating Scripts.  Press OK to end this application", mbOk},
      {msgFileAccessError, "File Access Error",
       "File (Scripts) could not be opened.  Error: disk full %File.  Press OK to end this "
       "application",
       mbOk},
      {msgKeyNotBuilt, "Key was not built",
       "Error: (disk full %File) repairing key for Scripts.  Press OK to end this application",
       mbOk},
      {msgInvalidKey, "Invalid Key", "Scripts key file is invalid. Key must be rebuilt.", mbOk},
      {msgAccessDenied, "Access Denied",
       "Could not get write access to Scripts so trying read-only.", mbOk},
      {msgRecordUpdateError, "Record Update Error",
       "An error was experienced changing this record. Do you want to try to save again?",
       mbYes | mbNo | mbCancel},
      {msgConfirmDelete, "Confirm Delete",
       "Are you sure you want to delete the highlighted record?", mbYes | mbNo},
      {msgRebuildDamaged, "Damaged File",
       "Scripts is damaged (disk full %File). Do you want to rebuild its keys now?", mbYes | mbNo},
      {msgViewOpenError, "View Open Error",
       "Error: (disk full %File) attempting to open the current VIEW. Filter and Range Limits "
       "ignored.",
       mbOk},
      {msgRecordRetrievalError, "Record Retrieval Error",
       "Error: (disk full %File) attempting to access a record from the Scripts file.  Returning "
       "to previous window.",
       mbOk},
      {msgFileLoadError, "File Load Error", "Scripts File Load Error.  Error: disk full %File.",
       mbOk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    const TMessage m = ComposeMessage(c.id, args);
    EXPECT_EQ(m.title, c.title);
    EXPECT_EQ(m.text, c.text) << "values are not searched for placeholders again";
    EXPECT_EQ(m.buttons, c.buttons);
  }
}

TEST(MessageTable, FailuresOfOperations) {
  struct Case {
    const char* name;
    TStoreOperation op;
    TStoreCode code;
    TMessageId id;
  };
  // The same code can lead to different messages: scChanged gives the update error for an update
  // and the delete error for a delete. scDamaged gives the offer to rebuild for an update and a
  // read alike. Updating a record that is already deleted counts as a failed retrieval, not as a
  // failed update.
  const Case cases[] = {
      {"update of a changed record", opUpdate, scChanged, msgRecordUpdateError},
      {"update of a deleted record", opUpdate, scDeleted, msgRecordRetrievalError},
      {"update that could not start", opUpdate, scNoTransaction, msgTransactionCancelled},
      {"insert on a read-only file", opInsert, scReadOnly, msgRecordInsertError},
      {"delete of a changed record", opDelete, scChanged, msgRecordDeleteError},
      {"read of a deleted record", opRead, scNotFound, msgRecordRetrievalError},
      {"update of a damaged file", opUpdate, scDamaged, msgRebuildDamaged},
      {"read of a damaged file", opRead, scDamaged, msgRebuildDamaged},
      {"update of a file that stayed locked", opUpdate, scBusy, msgRecordUpdateError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The error text is the same in each case, so the choice can rest only on the operation and
    // the code.
    EXPECT_EQ(MessageForFailure(c.op, TStoreResult::Failure(c.code, "why")), c.id);
  }
  // The file is given by its id here, and the text expected below shows that it becomes the name
  // "Types".
  const TMessageArgs args =
      MessageArgsFor(fiTypes, TStoreResult::Failure(scError, "disk I/O error"));
  EXPECT_EQ(ComposeMessage(msgTransactionCancelled, args).text,
            "Error: (disk I/O error) attempting to frame the transaction on Types.");
}

// A translator that knows one word of the store's own.
std::string StoreWordsInCapitals(const char* context, const char* text) {
  // Compared as string_view, because == on the char pointers would compare addresses. Both context
  // and word must match; other texts go back unchanged.
  if (std::string_view(context) == "StoreWords" && std::string_view(text) == "damaged")
    return "BESCHAEDIGT";
  return text;
}

TEST(MessageTable, TheStoresOwnWordsAreShownInTheUsersLanguage) {
  // Has to be set before MessageArgsFor runs, since that call looks up the store's word.
  SetTranslator(&StoreWordsInCapitals);
  const TMessageArgs args = MessageArgsFor(fiScripts, TStoreResult::Failure(scError, "damaged"));
  // Taken off before the check, so that the tests after this one get their English texts. The word
  // in args stays translated, because it was already stored there as a string.
  SetTranslator(nullptr);
  EXPECT_EQ(args.errorText, "BESCHAEDIGT");
}

TEST(MessageTable, OpeningStepsReadAsTheirMessages) {
  struct Case {
    const char* name;
    TOpenStep step;
    const char* text;
    bool fatal;
  };
  // The three fatal steps are those whose text ends with "Press OK to end this application". Where
  // the error text is of no use to the reader, as with a newer version, the message leaves "no
  // room" out.
  const Case cases[] = {
      {"file not created", osCreateFailed,
       "Error: (no room) creating Types.  Press OK to end this application", true},
      {"keys damaged", osKeysDamaged, "Types key file is invalid. Key must be rebuilt.", false},
      {"keys not rebuilt", osKeysNotRebuilt,
       "Error: (no room) repairing key for Types.  Press OK to end this application", true},
      {"write refused", osWriteDenied, "Could not get write access to Types so trying read-only.",
       false},
      {"newer version", osNewerVersion,
       "Types was written by a newer version of this program. It is opened read-only, so that "
       "nothing in it is changed.",
       false},
      {"damaged beyond the keys", osFileDamaged,
       "Types is damaged (no room). It is opened read-only, so that nothing more is written into "
       "it. Restore it from a backup or repair it with the SQLite tools.",
       false},
      {"any other failure", osOpenFailed,
       "File (Types) could not be opened.  Error: no room.  Press OK to end this application",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The step is used twice: alone to choose the message, and inside the event that supplies the
    // file name and the error text.
    const TMessage m = ComposeMessage(MessageForOpenStep(c.step),
                                      MessageArgsFor(TOpenEvent{c.step, "Types", "no room"}));
    EXPECT_EQ(m.text, c.text);
    EXPECT_EQ(m.fatal, c.fatal);
    // The table's fatal mark and EndsOpen are two separate answers to one question. A step added
    // to one and not to the other would show a message that doesn't fit what the program then
    // does.
    EXPECT_EQ(m.fatal, EndsOpen(c.step)) << "a failing step is a fatal message, and only those";
  }
  // A placeholder has no closing sign, so the % after Message is plain text and stays. The third
  // value belongs to %Message and the fourth to %Field.
  EXPECT_EQ(FillPlaceholders("%Field and %Message%", {"", "", "m", "f"}), "f and m%");
}

}  // namespace
