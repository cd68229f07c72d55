// Key translation, table naming and the stored table list of the command processor.
#include "editor/engine/CommandProcessor.h"

#include "editor/engine/BuiltinCommandTables.h"
#include "editor/engine/OvcExceptions.h"
#include "editor/engine/VirtualKeys.h"

#include <utility>

namespace {

bool IsModifierOrLockKey(std::uint8_t key) {
    return key == vkShift || key == vkControl || key == vkMenu || key == vkCapital || key == vkNumLock ||
           key == vkScroll;
}

// A second key with kmWordStar may be pressed alone or with Ctrl alone.
bool SecondShiftMatches(TOvcKeyModifiers secondShift, TOvcKeyModifiers modifiers) {
    if (secondShift == modifiers) return true;
    return secondShift == kmWordStar && (modifiers == kmNone || modifiers == kmCtrl);
}

// The table's name without trailing digits, each removed only while at least two
// characters are left, so that the base is never empty.
std::string BaseName(const std::string& name) {
    std::string base = name;
    while (base.size() >= 2 && base.back() >= '0' && base.back() <= '9') base.pop_back();
    return base;
}

bool HasEntry(const TOvcBuiltinTable& builtin, const TOvcCommandEntry& entry, bool sameCommand) {
    for (const TOvcCommandEntry& e : builtin.Entries)
        if (e.PackedKey() == entry.PackedKey() && (!sameCommand || e.Command == entry.Command)) return true;
    return false;
}

}  // namespace

TOvcCommandProcessor::TOvcCommandProcessor() {
    for (const TOvcBuiltinTable& builtin : BuiltinCommandTables()) {
        auto table = std::make_unique<TOvcCommandTable>(std::string(builtin.Name));
        table->SetActive(builtin.Active);
        AddTable(std::move(table));
        for (const TOvcCommandEntry& entry : builtin.Entries) AddCommand(builtin.Name, entry);
    }
    ResetSequence();
}

int TOvcCommandProcessor::AddTable(std::unique_ptr<TOvcCommandTable> table) {
    const std::string base = BaseName(table->TableName());
    std::string candidate = base;
    int n = 0;
    // Where the base name is free but the table's own name is not (a second "Notes7"
    // where no "Notes" exists), keeping the own name would give two tables one name and
    // hide the second from FindTable; it is numbered like any other clash instead.
    const bool ownNameTaken = FindTable(table->TableName()) != nullptr;
    while (FindTable(candidate) != nullptr || (n == 0 && ownNameTaken)) {
        ++n;
        candidate = base + std::to_string(n);
    }
    if (n > 0) table->SetTableName(candidate);
    tables.push_back(std::move(table));
    return TableCount() - 1;
}

const TOvcCommandTable* TOvcCommandProcessor::FindTable(std::string_view name) const {
    for (const auto& table : tables)
        if (SameTableName(table->TableName(), name)) return table.get();
    return nullptr;
}

TOvcCommandTable* TOvcCommandProcessor::FindTable(std::string_view name) {
    return const_cast<TOvcCommandTable*>(std::as_const(*this).FindTable(name));
}

int TOvcCommandProcessor::AddCommand(std::string_view tableName, const TOvcCommandEntry& entry) {
    TOvcCommandTable* table = FindTable(tableName);
    if (table == nullptr) throw ETableNotFound();
    if (table->IndexOfKey(entry) != -1) throw EDuplicateCommand();
    return table->AddEntry(entry);
}

const TOvcCommandTable& TOvcCommandProcessor::Table(int index) const {
    if (index < 0 || index >= TableCount()) throw ETableNotFound();
    return *tables[index];
}

TOvcCommandTable& TOvcCommandProcessor::Table(int index) {
    return const_cast<TOvcCommandTable&>(std::as_const(*this).Table(index));
}

void TOvcCommandProcessor::ReadTableList(const TOvcStoredTableList& stored) {
    // Everything that can fail (allocation) happens before the old tables go.
    std::vector<std::unique_ptr<TOvcCommandTable>> loaded;
    loaded.reserve(stored.size());
    for (const TOvcStoredTable& s : stored) {
        auto table = std::make_unique<TOvcCommandTable>(s.Name);
        table->SetActive(s.Active);
        if (const TOvcBuiltinTable* builtin = FindBuiltinCommandTable(s.Name)) {
            for (const TOvcCommandEntry& e : builtin->Entries) table->AddEntry(e);
            for (const TOvcStoredPair& pair : s.Pairs) {
                const auto entry = TOvcCommandEntry::FromPackedKey(static_cast<std::uint32_t>(pair.Key),
                                                                   static_cast<TOvcCommand>(pair.Command));
                const int i = table->IndexOfKey(entry);
                if (i == -1)
                    table->AddEntry(entry);
                else if (entry.Command != ccNone)
                    table->ReplaceEntry(i, entry);
                else
                    table->DeleteEntry(i);
            }
        } else {
            for (const TOvcStoredPair& pair : s.Pairs)
                table->AddEntry(TOvcCommandEntry::FromPackedKey(static_cast<std::uint32_t>(pair.Key),
                                                                static_cast<TOvcCommand>(pair.Command)));
        }
        loaded.push_back(std::move(table));
    }
    tables.clear();
    tables.reserve(loaded.size());
    for (auto& table : loaded) AddTable(std::move(table));
}

TOvcStoredTableList TOvcCommandProcessor::WriteTableList() const {
    TOvcStoredTableList list;
    for (const auto& table : tables) {
        TOvcStoredTable stored{table->TableName(), table->Active(), {}};
        const TOvcBuiltinTable* builtin = FindBuiltinCommandTable(table->TableName());
        if (builtin != nullptr) {
            for (const TOvcCommandEntry& e : builtin->Entries)
                if (table->IndexOfKey(e) == -1) stored.Pairs.push_back({e.StoredKey(), ccNone});
        }
        for (const TOvcCommandEntry& e : table->Entries())
            if (builtin == nullptr || !HasEntry(*builtin, e, true)) stored.Pairs.push_back({e.StoredKey(), e.Command});
        list.push_back(std::move(stored));
    }
    return list;
}

TOvcKeyModifiers TOvcCommandProcessor::ModifiersOfShiftState(TOvcShiftState shift) {
    TOvcKeyModifiers modifiers = kmNone;
    if (shift & ssShift) modifiers |= kmShift;
    if (shift & ssCtrl) modifiers |= kmCtrl;
    if (shift & ssAlt) modifiers |= kmAlt;
    return modifiers;
}

TOvcCommand TOvcCommandProcessor::TranslateKey(std::uint16_t key) {
    const TOvcShiftState shift = keyboardState != nullptr ? keyboardState->ShiftState() : 0;
    return TranslateKeyShift(key, shift);
}

TOvcCommand TOvcCommandProcessor::TranslateKeyShift(std::uint16_t key, TOvcShiftState shift) {
    return TranslateKeyModifiers(key, ModifiersOfShiftState(shift));
}

TOvcCommand TOvcCommandProcessor::TranslateKeyModifiers(std::uint16_t keyCode, TOvcKeyModifiers modifiers) {
    const auto key = static_cast<std::uint8_t>(keyCode);
    // Lone modifier and lock keys neither complete nor break a sequence.
    if (IsModifierOrLockKey(key)) return state == AwaitingSecondKey ? ccPendingSequence : ccNoCommand;
    if (state == LiteralNextKey) {
        state = Idle;
        return ccNoCommand;
    }
    for (const auto& table : tables) {
        if (!table->Active()) continue;
        const TOvcCommand answer = TranslateInTable(*table, key, modifiers);
        if (answer != ccNone) return answer;
    }
    const TOvcCommand result = state == AwaitingSecondKey ? ccBrokenSequence : ccNoCommand;
    state = Idle;
    return result;
}

TOvcCommand TOvcCommandProcessor::TranslateInTable(const TOvcCommandTable& table, std::uint8_t key,
                                                   TOvcKeyModifiers modifiers) {
    for (const TOvcCommandEntry& e : table.Entries()) {
        if (state == AwaitingSecondKey) {
            if (e.FirstKey != savedKey || e.FirstShift != savedModifiers || e.SecondKey != key ||
                !SecondShiftMatches(e.SecondShift, modifiers))
                continue;
            state = e.Command == ccCtrlChar ? LiteralNextKey : Idle;
            return e.Command;
        }
        // Idle: LiteralNextKey never reaches the tables.
        if (e.FirstKey != key || e.FirstShift != modifiers) continue;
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

void TOvcCommandProcessor::ResetSequence() {
    state = Idle;
    savedKey = 0;
    savedModifiers = kmNone;
}
