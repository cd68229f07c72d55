// One key command entry (a keystroke or a two-key sequence bound to a command code)
// and a named, ordered table of them.
#pragma once

#include "editor/engine/CommandCodes.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zyn {

using TZynKeyModifiers = std::uint8_t;

// Modifier bits of a keystroke in a command entry.
constexpr TZynKeyModifiers kmNone = 0x00;
constexpr TZynKeyModifiers kmShift = 0x02;
constexpr TZynKeyModifiers kmCtrl = 0x04;
constexpr TZynKeyModifiers kmAlt = 0x08;
// Only in SecondShift: the second key matches when pressed alone or with Ctrl alone.
constexpr TZynKeyModifiers kmWordStar = 0x80;

// A key binding. The keys are virtual-key codes (0x25 Left, 0x41 the A key);
// SecondKey 0 makes it a single-keystroke entry.
struct TZynCommandEntry {
  std::uint8_t FirstKey = 0;
  TZynKeyModifiers FirstShift = kmNone;
  std::uint8_t SecondKey = 0;
  TZynKeyModifiers SecondShift = kmNone;
  TZynCommand Command = ccNone;

  // The four key bytes as one little-endian number: FirstKey in bits 0-7, FirstShift
  // in 8-15, SecondKey in 16-23, SecondShift in 24-31. Equal packed keys bind the same
  // keys, whatever their commands.
  std::uint32_t PackedKey() const;
  // The packed key as it is stored: a signed number, negative when SecondShift has 0x80.
  std::int32_t StoredKey() const { return static_cast<std::int32_t>(PackedKey()); }
  static TZynCommandEntry FromPackedKey(std::uint32_t packedKey, TZynCommand command);

  bool IsSequence() const { return SecondKey != 0; }
  bool operator==(const TZynCommandEntry&) const = default;
};

static_assert(sizeof(TZynCommandEntry) == 6,
              "an entry is six bytes: four key bytes and the command");

// A named list of entries, consulted in order. The table keeps copies of the entries it
// is given. No rule keeps keys unique here: duplicate checks are the processor's.
class TZynCommandTable {
public:
  TZynCommandTable() = default;
  explicit TZynCommandTable(std::string name) : tableName(std::move(name)) {}
  TZynCommandTable(const TZynCommandTable&) = delete;
  TZynCommandTable& operator=(const TZynCommandTable&) = delete;

  const std::string& TableName() const { return tableName; }
  void SetTableName(std::string name) { tableName = std::move(name); }
  // Only active tables are consulted when keys are translated.
  bool Active() const { return active; }
  void SetActive(bool value) { active = value; }

  // Appends a copy and returns its index. No duplicate check.
  int AddEntry(const TZynCommandEntry& entry);
  // Index of the first entry with the same packed key, or -1.
  int IndexOfKey(const TZynCommandEntry& entry) const;
  int Count() const { return static_cast<int>(entries.size()); }
  // The entry functions below throw std::out_of_range for an index outside 0 .. Count - 1.
  TZynCommandEntry GetEntry(int index) const;
  void ReplaceEntry(int index, const TZynCommandEntry& entry);
  void DeleteEntry(int index);
  void Clear() { entries.clear(); }
  std::span<const TZynCommandEntry> Entries() const { return entries; }

private:
  std::string tableName = "(Unknown)";
  bool active = true;
  std::vector<TZynCommandEntry> entries;
};

}  // namespace zyn
