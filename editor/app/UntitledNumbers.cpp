// The numbers of the untitled documents.
#include "editor/app/UntitledNumbers.h"

#include <charconv>

namespace zyn {

// Recognises untitled documents by the prefix of their name, reads the number back from it, and
// keeps a bit for each number, indexed by the number itself, so bit 0 is not handed out.
bool IsUntitledName(std::string_view name) noexcept {
  return name.substr(0, UntitledPrefix.size()) == UntitledPrefix;
}

// "NONAME12" gives 12. "NONAME", "NONAME12a" and a number too large for int give nothing, since
// the whole rest must convert.
std::optional<int> UntitledNumberOf(std::string_view name) noexcept {
  if (!IsUntitledName(name)) return std::nullopt;
  const std::string_view digits = name.substr(UntitledPrefix.size());
  int number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return number;
}

int TUntitledNumbers::Take() noexcept {
  for (int n = 1; n <= Highest; ++n) {
    if (!inUse_[static_cast<std::size_t>(n)]) {
      inUse_[static_cast<std::size_t>(n)] = true;
      return n;
    }
  }
  return 1;
}

// The range is checked first because the bitset's index operator does no checking.
void TUntitledNumbers::Release(int number) noexcept {
  if (number >= 1 && number <= Highest) inUse_[static_cast<std::size_t>(number)] = false;
}

bool TUntitledNumbers::InUse(int number) const noexcept {
  return number >= 1 && number <= Highest && inUse_[static_cast<std::size_t>(number)];
}

}  // namespace zyn
