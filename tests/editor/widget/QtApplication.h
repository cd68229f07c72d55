// The one application object that widget tests need. It is made before the first test
// and destroyed after the last, before the program's static objects go, since Qt's own
// statics (the test input devices) must not outlive it.
#pragma once

#include <gtest/gtest.h>
#include <QApplication>

#include <memory>

namespace zyn::test {

class QtApplicationEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    app = std::make_unique<QApplication>(argc, argv);
  }
  void TearDown() override { app.reset(); }

private:
  std::unique_ptr<QApplication> app;
};

inline ::testing::Environment* const qtApplicationEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

// Kept so that a test can say that it needs the application.
inline QApplication& TestApplication() {
  return *qApp;
}

}  // namespace zyn::test
