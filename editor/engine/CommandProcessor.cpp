// Key translation, table naming and the stored table list of the command processor.
#include "editor/engine/CommandProcessor.h"

#include "editor/engine/BuiltinCommandTables.h"
#include "editor/engine/VirtualKeys.h"
#include "editor/engine/ZynExceptions.h"

#include <utility>

namespace zyn {

namespace {

// Tested before any table lookup, because the user has to press Ctrl or Shift on the way to a
// combination and that press must not count as a key of the sequence.
bool IsModifierOrLockKey(std::uint8_t key) {
  return key == vkShift || key == vkControl || key == vkMenu || key == vkCapital ||
         key == vkNumLock || key == vkScroll;
}

// A second key with kmWordStar may be pressed alone or with Ctrl alone.
bool SecondShiftMatches(TZynKeyModifiers secondShift, TZynKeyModifiers modifiers) {
  if (secondShift == modifiers) return true;
  // After a first key, an entry with kmWordStar accepts B and Ctrl+B alike, but not Shift+B or
  // Ctrl+Shift+B.
  return secondShift == kmWordStar && (modifiers == kmNone || modifiers == kmCtrl);
}

// The table's name without trailing digits, each removed only while at least two
// characters are left, so that the base is never empty.
std::string BaseName(const std::string& name) {
  // "Notes12" gives "Notes", "42" gives "4", and "7" stays as it is.
  std::string base = name;
  while (base.size() >= 2 && base.back() >= '0' && base.back() <= '9') base.pop_back();
  return base;
}

// Compares the packed keys; with sameCommand the command must agree too, so a built-in key that
// was given another command does not count as present.
bool HasEntry(const TZynBuiltinTable& builtin, const TZynCommandEntry& entry, bool sameCommand) {
  for (const TZynCommandEntry& e : builtin.Entries)
    if (e.PackedKey() == entry.PackedKey() && (!sameCommand || e.Command == entry.Command))
      return true;
  return false;
}

}  // namespace

// Each table is registered before it is filled, because AddCommand finds it by name. This relies
// on AddTable leaving the built-in name unchanged, and on no key occurring twice within a built-in
// table, which would throw EDuplicateCommand.
TZynCommandProcessor::TZynCommandProcessor() {
  for (const TZynBuiltinTable& builtin : BuiltinCommandTables()) {
    auto table = std::make_unique<TZynCommandTable>(std::string(builtin.Name));
    table->SetActive(builtin.Active);
    AddTable(std::move(table));
    for (const TZynCommandEntry& entry : builtin.Entries) AddCommand(builtin.Name, entry);
  }
  ResetSequence();
}

// Takes ownership of the table, which must not be null, and returns its index. The name may change
// on the way: "Notes7" becomes "Notes1" when "Notes" exists and "Notes1" is free, but keeps its
// name when neither "Notes" nor "Notes7" is taken.
int TZynCommandProcessor::AddTable(std::unique_ptr<TZynCommandTable> table) {
  const std::string base = BaseName(table->TableName());
  std::string candidate = base;
  int n = 0;
  // Where the base name is free but the table's own name is not (a second "Notes7"
  // where no "Notes" exists), keeping the own name would give two tables one name and
  // hide the second from FindTable; it is numbered like any other clash instead.
  const bool ownNameTaken = FindTable(table->TableName()) != nullptr;
  // The n == 0 part forces one round when only the own name is taken; from then on the numbered
  // candidate alone decides.
  while (FindTable(candidate) != nullptr || (n == 0 && ownNameTaken)) {
    ++n;
    candidate = base + std::to_string(n);
  }
  if (n > 0) table->SetTableName(candidate);
  tables.push_back(std::move(table));
  return TableCount() - 1;
}

// Returns null when no name matches. The tables are held by pointer, so a result survives later
// calls of AddTable, but not ReadTableList, which destroys the old tables.
const TZynCommandTable* TZynCommandProcessor::FindTable(std::string_view name) const {
  for (const auto& table : tables)
    if (SameTableName(table->TableName(), name)) return table.get();
  return nullptr;
}

TZynCommandTable* TZynCommandProcessor::FindTable(std::string_view name) {
  return const_cast<TZynCommandTable*>(std::as_const(*this).FindTable(name));
}

int TZynCommandProcessor::AddCommand(std::string_view tableName, const TZynCommandEntry& entry) {
  TZynCommandTable* table = FindTable(tableName);
  if (table == nullptr) throw ETableNotFound();
  // The key alone decides: a second entry for the same key is refused even with a different
  // command.
  if (table->IndexOfKey(entry) != -1) throw EDuplicateCommand();
  return table->AddEntry(entry);
}

const TZynCommandTable& TZynCommandProcessor::Table(int index) const {
  if (index < 0 || index >= TableCount()) throw ETableNotFound();
  return *tables[index];
}

TZynCommandTable& TZynCommandProcessor::Table(int index) {
  return const_cast<TZynCommandTable&>(std::as_const(*this).Table(index));
}

// Replaces all tables by the stored ones. For a built-in name the pairs are differences from the
// built-in entries: ccNone deletes a built-in key, another command replaces the one it had, and a
// new key is added. For other names the pairs are the whole table.
void TZynCommandProcessor::ReadTableList(const TZynStoredTableList& stored) {
  // Everything that can fail (allocation) happens before the old tables go.
  std::vector<std::unique_ptr<TZynCommandTable>> loaded;
  loaded.reserve(stored.size());
  for (const TZynStoredTable& s : stored) {
    auto table = std::make_unique<TZynCommandTable>(s.Name);
    table->SetActive(s.Active);
    if (const TZynBuiltinTable* builtin = FindBuiltinCommandTable(s.Name)) {
      for (const TZynCommandEntry& e : builtin->Entries) table->AddEntry(e);
      for (const TZynStoredPair& pair : s.Pairs) {
        const auto entry = TZynCommandEntry::FromPackedKey(static_cast<std::uint32_t>(pair.Key),
                                                           static_cast<TZynCommand>(pair.Command));
        const int i = table->IndexOfKey(entry);
        if (i == -1)
          table->AddEntry(entry);
        else if (entry.Command != ccNone)
          table->ReplaceEntry(i, entry);
        else
          table->DeleteEntry(i);
      }
    } else {
      for (const TZynStoredPair& pair : s.Pairs)
        table->AddEntry(TZynCommandEntry::FromPackedKey(static_cast<std::uint32_t>(pair.Key),
                                                        static_cast<TZynCommand>(pair.Command)));
    }
    loaded.push_back(std::move(table));
  }
  tables.clear();
  tables.reserve(loaded.size());
  // The stored order is kept, and it matters: TranslateKeyModifiers asks the tables from first to
  // last. Going through AddTable also numbers names that clash within the stored list.
  for (auto& table : loaded) AddTable(std::move(table));
}

// Writes the form ReadTableList takes. If a built-in table lost one key and had another
// reassigned, just two pairs are stored; an unchanged one is still listed, with its name and
// active flag but no pairs.
TZynStoredTableList TZynCommandProcessor::WriteTableList() const {
  TZynStoredTableList list;
  for (const auto& table : tables) {
    TZynStoredTable stored{table->TableName(), table->Active(), {}};
    const TZynBuiltinTable* builtin = FindBuiltinCommandTable(table->TableName());
    if (builtin != nullptr) {
      // Built-in keys missing from the table are written as ccNone, or reading would bring them
      // back.
      for (const TZynCommandEntry& e : builtin->Entries)
        if (table->IndexOfKey(e) == -1) stored.Pairs.push_back({e.StoredKey(), ccNone});
    }
    for (const TZynCommandEntry& e : table->Entries())
      if (builtin == nullptr || !HasEntry(*builtin, e, true))
        stored.Pairs.push_back({e.StoredKey(), e.Command});
    list.push_back(std::move(stored));
  }
  return list;
}

TZynKeyModifiers TZynCommandProcessor::ModifiersOfShiftState(TZynShiftState shift) {
  TZynKeyModifiers modifiers = kmNone;
  if (shift & ssShift) modifiers |= kmShift;
  if (shift & ssCtrl) modifiers |= kmCtrl;
  if (shift & ssAlt) modifiers |= kmAlt;
  return modifiers;
}

TZynCommand TZynCommandProcessor::TranslateKey(std::uint16_t key) {
  // Without a keyboard state the key counts as pressed with no modifiers.
  const TZynShiftState shift = keyboardState != nullptr ? keyboardState->ShiftState() : 0;
  return TranslateKeyShift(key, shift);
}

TZynCommand TZynCommandProcessor::TranslateKeyShift(std::uint16_t key, TZynShiftState shift) {
  return TranslateKeyModifiers(key, ModifiersOfShiftState(shift));
}

TZynCommand TZynCommandProcessor::TranslateKeyModifiers(std::uint16_t keyCode,
                                                        TZynKeyModifiers modifiers) {
  // Only the low byte identifies the key, so 0x0141 is looked up as 0x41.
  const auto key = static_cast<std::uint8_t>(keyCode);
  // Lone modifier and lock keys neither complete nor break a sequence.
  if (IsModifierOrLockKey(key)) return state == AwaitingSecondKey ? ccPendingSequence : ccNoCommand;
  // The key after ccCtrlChar bypasses the tables, once. A lone Ctrl press has returned above, so
  // it does not use up this state.
  if (state == LiteralNextKey) {
    state = Idle;
    return ccNoCommand;
  }
  for (const auto& table : tables) {
    // The second key of a sequence is also looked up in every active table, so it may be completed
    // by a different table from the one that recognised the first key.
    if (!table->Active()) continue;
    const TZynCommand answer = TranslateInTable(*table, key, modifiers);
    if (answer != ccNone) return answer;
  }
  // The answer is taken from the state before it is reset: a failed second key reports
  // ccBrokenSequence, an unknown first key ccNoCommand.
  const TZynCommand result = state == AwaitingSecondKey ? ccBrokenSequence : ccNoCommand;
  state = Idle;
  return result;
}

// Advances the sequence state by one key against one table. The first matching entry wins, so a
// one-key entry standing before a two-key entry with the same first key and modifiers hides it.
TZynCommand TZynCommandProcessor::TranslateInTable(const TZynCommandTable& table, std::uint8_t key,
                                                   TZynKeyModifiers modifiers) {
  for (const TZynCommandEntry& e : table.Entries()) {
    if (state == AwaitingSecondKey) {
      if (e.FirstKey != savedKey || e.FirstShift != savedModifiers || e.SecondKey != key ||
          !SecondShiftMatches(e.SecondShift, modifiers))
        continue;
      state = e.Command == ccCtrlChar ? LiteralNextKey : Idle;
      return e.Command;
    }
    // Idle: LiteralNextKey never reaches the tables.
    if (e.FirstKey != key || e.FirstShift != modifiers) continue;
    // SecondKey 0 marks a one-key entry. Otherwise only the first key and its modifiers are saved,
    // not the entry, so all entries sharing that beginning remain open for the next key.
    if (e.SecondKey != 0) {
      state = AwaitingSecondKey;
      savedKey = key;
      savedModifiers = modifiers;
      return ccPendingSequence;
    }
    if (e.Command == ccCtrlChar) state = LiteralNextKey;
    return e.Command;
  }
  return ccNone;
}

// Drops a half-typed sequence, so that the next key is read as a first key.
void TZynCommandProcessor::ResetSequence() {
  state = Idle;
  savedKey = 0;
  savedModifiers = kmNone;
}

}  // namespace zyn
