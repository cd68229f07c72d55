// Command entries and tables.
#include "editor/engine/CommandTable.h"

#include <stdexcept>
#include <string>

namespace {

void CheckIndex(int index, int count) {
    if (index < 0 || index >= count)
        throw std::out_of_range("Command entry index " + std::to_string(index) + " is out of range");
}

}  // namespace

std::uint32_t TOvcCommandEntry::PackedKey() const {
    return static_cast<std::uint32_t>(FirstKey) | static_cast<std::uint32_t>(FirstShift) << 8 |
           static_cast<std::uint32_t>(SecondKey) << 16 | static_cast<std::uint32_t>(SecondShift) << 24;
}

TOvcCommandEntry TOvcCommandEntry::FromPackedKey(std::uint32_t packedKey, TOvcCommand command) {
    return {static_cast<std::uint8_t>(packedKey), static_cast<TOvcKeyModifiers>(packedKey >> 8),
            static_cast<std::uint8_t>(packedKey >> 16), static_cast<TOvcKeyModifiers>(packedKey >> 24), command};
}

int TOvcCommandTable::AddEntry(const TOvcCommandEntry& entry) {
    entries.push_back(entry);
    return Count() - 1;
}

int TOvcCommandTable::IndexOfKey(const TOvcCommandEntry& entry) const {
    const std::uint32_t key = entry.PackedKey();
    for (int i = 0; i < Count(); ++i)
        if (entries[i].PackedKey() == key) return i;
    return -1;
}

TOvcCommandEntry TOvcCommandTable::GetEntry(int index) const {
    CheckIndex(index, Count());
    return entries[index];
}

void TOvcCommandTable::ReplaceEntry(int index, const TOvcCommandEntry& entry) {
    CheckIndex(index, Count());
    entries[index] = entry;
}

void TOvcCommandTable::DeleteEntry(int index) {
    CheckIndex(index, Count());
    entries.erase(entries.begin() + index);
}
