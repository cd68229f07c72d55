// The record checksum: 64-bit words of the bytes, each mixed into the sum with a multiply and
// a rotation (a few times faster than a byte at a time; a long text by additions in four
// lanes), fields told apart by their lengths.
#include "scripts/store/RecordChecksum.h"

#include <atomic>
#include <bit>
#include <cstring>

namespace zyn {

namespace {

constexpr std::uint64_t kSeed = 0x9E3779B97F4A7C15ull;
constexpr std::uint64_t kPrime = 0x100000001B3ull;

std::atomic<bool> checksumsOn{true};

std::uint64_t Mix(std::uint64_t sum, std::uint64_t word) noexcept {
  sum ^= word;
  sum *= kPrime;
  return (sum << 29) | (sum >> 35);
}

// The bytes as a little-endian word, whatever the machine's order.
std::uint64_t WordAt(const unsigned char* p, std::size_t n) noexcept {
  if (n == 8 && std::endian::native == std::endian::little) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
  }
  std::uint64_t w = 0;
  for (std::size_t i = 0; i < n; ++i) w |= std::uint64_t{p[i]} << (8 * i);
  return w;
}

std::uint64_t AddBytes(std::uint64_t sum, std::string_view bytes) noexcept {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t n = bytes.size();
  sum = Mix(sum, n);
  if (n >= 64) {
    // A long text (a source) goes through four lanes of sums and sums of sums (as Fletcher's
    // checksum does: each word's place counts), which take two additions a word instead of a
    // multiply; the lanes are mixed into the sum at the end.
    std::uint64_t total[4] = {0, 0, 0, 0};
    std::uint64_t weighted[4] = {0, 0, 0, 0};
    for (; n >= 32; p += 32, n -= 32) {
      for (int i = 0; i < 4; ++i) {
        total[i] += WordAt(p + 8 * i, 8);
        weighted[i] += total[i];
      }
    }
    for (int i = 0; i < 4; ++i) sum = Mix(Mix(sum, total[i]), weighted[i]);
  }
  for (; n >= 8; p += 8, n -= 8) sum = Mix(sum, WordAt(p, 8));
  if (n > 0) sum = Mix(sum, WordAt(p, n));
  return sum;
}

std::int64_t Finish(std::uint64_t sum) noexcept {
  sum ^= sum >> 31;
  sum *= 0xBF58476D1CE4E5B9ull;
  sum ^= sum >> 29;
  return static_cast<std::int64_t>(sum);
}

}  // namespace

std::int64_t BytesChecksum(std::string_view bytes) noexcept {
  return Finish(AddBytes(kSeed, bytes));
}

std::int64_t ScriptChecksum(const TScriptsRecord& r, std::int64_t sourceChecksum) noexcept {
  std::uint64_t sum = kSeed;
  sum = AddBytes(sum, r.Name);
  sum = AddBytes(sum, r.Description);
  sum = Mix(sum, static_cast<std::uint32_t>(r.Revision));
  sum = Mix(sum, static_cast<std::uint32_t>(r.Date));
  sum = AddBytes(sum, r.Script_Type);
  sum = AddBytes(sum, r.Extension);
  sum = Mix(sum, static_cast<std::uint64_t>(sourceChecksum));
  return Finish(sum);
}

std::int64_t TypeChecksum(const TTypesRecord& r) noexcept {
  return Finish(AddBytes(AddBytes(kSeed, r.Script_Type), r.Extension));
}

bool CheckFields(TScriptsRecord& r) noexcept {
  if (r.FieldsUnchecked) {
    r.FieldsUnchecked = false;
    if (ScriptChecksum(r, r.SourceChecksum) != r.FieldsChecksum) {
      r.Damaged = true;
      r.SourceUnchecked = false;  // known damaged: its source need not be looked at
    }
  }
  return !r.Damaged;
}

void CheckFields(std::span<TScriptsRecord> rows) noexcept {
  // The rows' checksums do not depend on one another: the processor works on several at once.
  for (TScriptsRecord& r : rows) (void)CheckFields(r);
}

bool CheckSource(TScriptsRecord& r) noexcept {
  if (!CheckFields(r)) return false;
  if (r.SourceUnchecked) {
    r.SourceUnchecked = false;
    if (BytesChecksum(r.Source) != r.SourceChecksum) r.Damaged = true;
  }
  return !r.Damaged;
}

bool RecordChecksumsOn() noexcept {
  return checksumsOn.load(std::memory_order_relaxed);
}

void SetRecordChecksums(bool on) noexcept {
  checksumsOn.store(on, std::memory_order_relaxed);
}

}  // namespace zyn
