// The command processor: an ordered list of named command tables that turns key-downs
// into command codes, remembering the first key of a two-key sequence between calls.
#pragma once

#include "editor/engine/CommandTable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zyn {

// The keyboard's shift state as the platform reports it with a key.
using TZynShiftState = std::uint8_t;
constexpr TZynShiftState ssShift = 0x01;
constexpr TZynShiftState ssAlt = 0x02;
constexpr TZynShiftState ssCtrl = 0x04;

// Tells which modifier keys are held at this moment; the widget implements it on Qt.
class IZynKeyboardState {
public:
  virtual ~IZynKeyboardState() = default;
  virtual TZynShiftState ShiftState() const = 0;
};

// One pair of a stored table: a packed key (signed) and a command (its low 16 bits count).
struct TZynStoredPair {
  std::int32_t Key = 0;
  std::int32_t Command = 0;
  bool operator==(const TZynStoredPair&) const = default;
};

// One table as stored with the main window: for a table named like a built-in one its
// pairs are changes against that table, for any other a plain list of entries.
struct TZynStoredTable {
  std::string Name;
  bool Active = true;
  std::vector<TZynStoredPair> Pairs;
  bool operator==(const TZynStoredTable&) const = default;
};
using TZynStoredTableList = std::vector<TZynStoredTable>;

// Owns its tables. Translation scans the active tables in order and allocates nothing.
class TZynCommandProcessor {
public:
  enum TSequenceState : std::uint8_t { Idle, AwaitingSecondKey, LiteralNextKey };

  // Starts with the built-in tables "Default", "WordStar" and "Grid", Idle.
  TZynCommandProcessor();
  TZynCommandProcessor(const TZynCommandProcessor&) = delete;
  TZynCommandProcessor& operator=(const TZynCommandProcessor&) = delete;

  // Appends the table, takes ownership and returns its index. A table whose base name
  // (its name without trailing digits) is taken is renamed to the base followed by the
  // first free number: a second "Default" becomes Default1, a "Default1" then Default2;
  // a free name keeps its digits (Notes7 where no Notes exists), and a name taken as a
  // whole is numbered even where its base is free, so that no two tables share a name.
  int AddTable(std::unique_ptr<TZynCommandTable> table);
  // The first table with the name, compared without regard to letter case, or nullptr.
  TZynCommandTable* FindTable(std::string_view name);
  const TZynCommandTable* FindTable(std::string_view name) const;
  // Adds the entry to the named table and returns its index there. Throws
  // ETableNotFound for an unknown table and EDuplicateCommand when its keys are bound
  // there already; the table is then unchanged.
  int AddCommand(std::string_view tableName, const TZynCommandEntry& entry);
  int TableCount() const { return static_cast<int>(tables.size()); }
  // Throws ETableNotFound for an index outside 0 .. TableCount - 1.
  TZynCommandTable& Table(int index);
  const TZynCommandTable& Table(int index) const;
  // Destroys all tables.
  void Clear() { tables.clear(); }

  // Replaces all tables by the stored ones. Takes every code and duplicate as it is;
  // the sequence state is kept.
  void ReadTableList(const TZynStoredTableList& stored);
  TZynStoredTableList WriteTableList() const;

  // Translates one key-down with the modifiers held now (from the keyboard state; none
  // when no keyboard state is set).
  TZynCommand TranslateKey(std::uint16_t key);
  TZynCommand TranslateKeyShift(std::uint16_t key, TZynShiftState shift);
  // Translates with a modifier set of command entries (kmShift | kmCtrl | kmAlt).
  TZynCommand TranslateKeyModifiers(std::uint16_t key, TZynKeyModifiers modifiers);
  void ResetSequence();

  TSequenceState SequenceState() const { return state; }
  // Borrowed; must outlive the processor or be reset to nullptr first.
  void SetKeyboardState(const IZynKeyboardState* keyboard) { keyboardState = keyboard; }

  static TZynKeyModifiers ModifiersOfShiftState(TZynShiftState shift);

private:
  // The answer of one table under the current state, 0 when none of its entries
  // matches; a match sets the state even when its command is 0.
  TZynCommand TranslateInTable(const TZynCommandTable& table, std::uint8_t key,
                               TZynKeyModifiers modifiers);

  std::vector<std::unique_ptr<TZynCommandTable>> tables;
  TSequenceState state = Idle;
  std::uint8_t savedKey = 0;
  TZynKeyModifiers savedModifiers = kmNone;
  const IZynKeyboardState* keyboardState = nullptr;
};

}  // namespace zyn
