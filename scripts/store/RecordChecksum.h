// The checksum written with each record, of its fields, and checked when it is read: bytes
// changed inside a record on the disk (which the engine's own checks do not see) make the
// record read as damaged instead of as other text.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "scripts/store/Records.h"

namespace zyn {

// A 64-bit checksum of bytes; the same on every machine.
[[nodiscard]] std::int64_t BytesChecksum(std::string_view bytes) noexcept;
// The checksum of a script's fields, the source taken by its own checksum (so that a list row,
// which holds only the start of the source, can be checked too).
[[nodiscard]] std::int64_t ScriptChecksum(const TScriptsRecord& r,
                                          std::int64_t sourceChecksum) noexcept;
[[nodiscard]] std::int64_t TypeChecksum(const TTypesRecord& r) noexcept;

// Checks fields read unchecked (FieldsUnchecked) against the checksum written with them;
// fields that fail mark the record Damaged. Returns !r.Damaged.
bool CheckFields(TScriptsRecord& r) noexcept;
// The same for every row: a page checks its rows so once it has read them all, which costs
// less than one at a time between the engine's steps.
void CheckFields(std::span<TScriptsRecord> rows) noexcept;
// Checks the fields as CheckFields does, then a source read unchecked (SourceUnchecked)
// against the checksum written for it; a source whose bytes fail marks the record Damaged.
// Whatever hands a whole source on (a form, an export, a report, a search hit, a copy) calls
// this first; a record checked already, or read with the head of its source only, has only
// its fields checked. Returns !r.Damaged.
bool CheckSource(TScriptsRecord& r) noexcept;

// Whether the store writes and checks the checksums (on, but for the benchmark's measure of
// what they cost). Off, records are written without them, which reads as unchecked.
[[nodiscard]] bool RecordChecksumsOn() noexcept;
void SetRecordChecksums(bool on) noexcept;

}  // namespace zyn
