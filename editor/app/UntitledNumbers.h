// The numbers of the untitled documents ("NONAME1" to "NONAME255") that are in use.
#pragma once

#include <bitset>
#include <optional>
#include <string>
#include <string_view>

namespace zyn {

inline constexpr std::string_view UntitledPrefix = "NONAME";

// True for every name that starts with "NONAME": such a document has no file of its own.
[[nodiscard]] bool IsUntitledName(std::string_view name) noexcept;

// The number formed by the characters after "NONAME", when they are decimal digits.
[[nodiscard]] std::optional<int> UntitledNumberOf(std::string_view name) noexcept;

class TUntitledNumbers {
public:
  static constexpr int Highest = 255;

  // The smallest free number from 1 to Highest, now in use; 1 when all are taken (it stays
  // in use, so two documents then share it).
  int Take() noexcept;
  // Numbers outside 1 .. Highest are ignored.
  void Release(int number) noexcept;
  [[nodiscard]] bool InUse(int number) const noexcept;
  [[nodiscard]] static std::string NameOf(int number) {
    return std::string(UntitledPrefix) + std::to_string(number);
  }

private:
  std::bitset<Highest + 1> inUse_;
};

}  // namespace zyn
