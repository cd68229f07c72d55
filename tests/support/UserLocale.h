// Runs part of a test under a user's locale, as the programs run once Qt has set the C
// library's locale from the environment.
#pragma once

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <memory>
#include <string>

namespace zyn::test {

// The locales whose rules broke ASCII parsing before: in Turkish the capital of 'i' is the
// dotted 'İ' and the small letter of 'I' the dotless 'ı', in German the decimal point is ','.
inline constexpr const char* kTurkishLocale = "tr_TR.UTF-8";
inline constexpr const char* kGermanLocale = "de_DE.UTF-8";
inline constexpr const char* kUserLocales[] = {kTurkishLocale, kGermanLocale};

// Switches LC_ALL for its lifetime and restores the one before.
class TUserLocale {
public:
  explicit TUserLocale(const char* name) : previous_(std::setlocale(LC_ALL, nullptr)) {
    active_ = std::setlocale(LC_ALL, name) != nullptr;
  }
  ~TUserLocale() { std::setlocale(LC_ALL, previous_.c_str()); }
  TUserLocale(const TUserLocale&) = delete;
  TUserLocale& operator=(const TUserLocale&) = delete;

  [[nodiscard]] bool Active() const noexcept { return active_; }

private:
  std::string previous_;
  bool active_ = false;
};

// Whether a locale that is missing fails the test rather than skipping it: tools/test sets
// ZYN_REQUIRE_LOCALES after tools/setup has generated them.
inline bool LocalesRequired() {
  const char* v = std::getenv("ZYN_REQUIRE_LOCALES");
  return v != nullptr && *v != '\0' && std::string(v) != "0";
}

// A test fixture run once per user locale (INSTANTIATE_ZYN_USER_LOCALES), with the locale
// switched on for the test's body. A missing locale skips the test, or fails it under
// tools/test.
class UnderUserLocale : public ::testing::TestWithParam<const char*> {
protected:
  void SetUp() override {
    locale_ = std::make_unique<TUserLocale>(GetParam());
    if (locale_->Active()) return;
    if (LocalesRequired()) FAIL() << "the locale " << GetParam() << " is missing";
    GTEST_SKIP() << "the locale " << GetParam()
                 << " is not installed here; tools/setup generates it";
  }
  void TearDown() override { locale_.reset(); }

private:
  std::unique_ptr<TUserLocale> locale_;
};

inline std::string UserLocaleName(const ::testing::TestParamInfo<const char*>& info) {
  return std::string(info.param) == kTurkishLocale ? "Turkish" : "German";
}

}  // namespace zyn::test

#define INSTANTIATE_ZYN_USER_LOCALES(suite)                                                    \
  INSTANTIATE_TEST_SUITE_P(UserLocales, suite, ::testing::ValuesIn(::zyn::test::kUserLocales), \
                           ::zyn::test::UserLocaleName)
