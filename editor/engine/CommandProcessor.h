// The command processor: an ordered list of named command tables that turns key-downs
// into command codes, remembering the first key of a two-key sequence between calls.
#pragma once

#include "editor/engine/CommandTable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The keyboard's shift state as the platform reports it with a key.
using TOvcShiftState = std::uint8_t;
constexpr TOvcShiftState ssShift = 0x01;
constexpr TOvcShiftState ssAlt = 0x02;
constexpr TOvcShiftState ssCtrl = 0x04;

// Tells which modifier keys are held at this moment; the widget implements it on Qt.
class IOvcKeyboardState {
public:
    virtual ~IOvcKeyboardState() = default;
    virtual TOvcShiftState ShiftState() const = 0;
};

// One pair of a stored table: a packed key (signed) and a command (its low 16 bits count).
struct TOvcStoredPair {
    std::int32_t Key = 0;
    std::int32_t Command = 0;
    bool operator==(const TOvcStoredPair&) const = default;
};

// One table as stored with the main window: for a table named like a built-in one its
// pairs are changes against that table, for any other a plain list of entries.
struct TOvcStoredTable {
    std::string Name;
    bool Active = true;
    std::vector<TOvcStoredPair> Pairs;
    bool operator==(const TOvcStoredTable&) const = default;
};
using TOvcStoredTableList = std::vector<TOvcStoredTable>;

// Owns its tables. Translation scans the active tables in order and allocates nothing.
class TOvcCommandProcessor {
public:
    enum TSequenceState : std::uint8_t { Idle, AwaitingSecondKey, LiteralNextKey };

    // Starts with the built-in tables "Default", "WordStar" and "Grid", Idle.
    TOvcCommandProcessor();
    TOvcCommandProcessor(const TOvcCommandProcessor&) = delete;
    TOvcCommandProcessor& operator=(const TOvcCommandProcessor&) = delete;

    // Appends the table, takes ownership and returns its index. A table whose base name
    // (its name without trailing digits) is taken is renamed to the base followed by the
    // first free number: a second "Default" becomes Default1, a "Default1" then Default2;
    // a free name keeps its digits (Notes7 where no Notes exists), and a name taken as a
    // whole is numbered even where its base is free, so that no two tables share a name.
    int AddTable(std::unique_ptr<TOvcCommandTable> table);
    // The first table with the name, compared without regard to letter case, or nullptr.
    TOvcCommandTable* FindTable(std::string_view name);
    const TOvcCommandTable* FindTable(std::string_view name) const;
    // Adds the entry to the named table and returns its index there. Throws
    // ETableNotFound for an unknown table and EDuplicateCommand when its keys are bound
    // there already; the table is then unchanged.
    int AddCommand(std::string_view tableName, const TOvcCommandEntry& entry);
    int TableCount() const { return static_cast<int>(tables.size()); }
    // Throws ETableNotFound for an index outside 0 .. TableCount - 1.
    TOvcCommandTable& Table(int index);
    const TOvcCommandTable& Table(int index) const;
    // Destroys all tables.
    void Clear() { tables.clear(); }

    // Replaces all tables by the stored ones. Takes every code and duplicate as it is;
    // the sequence state is kept.
    void ReadTableList(const TOvcStoredTableList& stored);
    TOvcStoredTableList WriteTableList() const;

    // Translates one key-down with the modifiers held now (from the keyboard state; none
    // when no keyboard state is set).
    TOvcCommand TranslateKey(std::uint16_t key);
    TOvcCommand TranslateKeyShift(std::uint16_t key, TOvcShiftState shift);
    // Translates with a modifier set of command entries (kmShift | kmCtrl | kmAlt).
    TOvcCommand TranslateKeyModifiers(std::uint16_t key, TOvcKeyModifiers modifiers);
    void ResetSequence();

    TSequenceState SequenceState() const { return state; }
    // Borrowed; must outlive the processor or be reset to nullptr first.
    void SetKeyboardState(const IOvcKeyboardState* keyboard) { keyboardState = keyboard; }

    static TOvcKeyModifiers ModifiersOfShiftState(TOvcShiftState shift);

private:
    // The answer of one table under the current state, 0 when none of its entries
    // matches; a match sets the state even when its command is 0.
    TOvcCommand TranslateInTable(const TOvcCommandTable& table, std::uint8_t key, TOvcKeyModifiers modifiers);

    std::vector<std::unique_ptr<TOvcCommandTable>> tables;
    TSequenceState state = Idle;
    std::uint8_t savedKey = 0;
    TOvcKeyModifiers savedModifiers = kmNone;
    const IOvcKeyboardState* keyboardState = nullptr;
};
