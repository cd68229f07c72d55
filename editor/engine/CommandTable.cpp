// Command entries and tables.
#include "editor/engine/CommandTable.h"

#include <stdexcept>
#include <string>

namespace zyn {

namespace {

// Shared by the entry functions that take an index, so each throws before it touches the vector.
void CheckIndex(int index, int count) {
  if (index < 0 || index >= count)
    throw std::out_of_range("Command entry index " + std::to_string(index) + " is out of range");
}

}  // namespace

std::uint32_t TZynCommandEntry::PackedKey() const {
  return static_cast<std::uint32_t>(FirstKey) | static_cast<std::uint32_t>(FirstShift) << 8 |
         static_cast<std::uint32_t>(SecondKey) << 16 |
         static_cast<std::uint32_t>(SecondShift) << 24;
}

// Reverses PackedKey by cutting the number into bytes. 0x80530451 gives FirstKey 0x51, FirstShift
// 0x04 (kmCtrl), SecondKey 0x53 and SecondShift 0x80 (kmWordStar).
TZynCommandEntry TZynCommandEntry::FromPackedKey(std::uint32_t packedKey, TZynCommand command) {
  return {static_cast<std::uint8_t>(packedKey), static_cast<TZynKeyModifiers>(packedKey >> 8),
          static_cast<std::uint8_t>(packedKey >> 16),
          static_cast<TZynKeyModifiers>(packedKey >> 24), command};
}

int TZynCommandTable::AddEntry(const TZynCommandEntry& entry) {
  entries.push_back(entry);
  return Count() - 1;
}

// Compares all four key bytes but not the command. Where keys occur twice, the lowest index wins.
int TZynCommandTable::IndexOfKey(const TZynCommandEntry& entry) const {
  const std::uint32_t key = entry.PackedKey();
  for (int i = 0; i < Count(); ++i)
    if (entries[i].PackedKey() == key) return i;
  return -1;
}

TZynCommandEntry TZynCommandTable::GetEntry(int index) const {
  CheckIndex(index, Count());
  return entries[index];
}

void TZynCommandTable::ReplaceEntry(int index, const TZynCommandEntry& entry) {
  CheckIndex(index, Count());
  entries[index] = entry;
}

void TZynCommandTable::DeleteEntry(int index) {
  CheckIndex(index, Count());
  // Later entries move down by one, so an index above this one that AddEntry or IndexOfKey
  // returned earlier no longer fits.
  entries.erase(entries.begin() + index);
}

}  // namespace zyn
