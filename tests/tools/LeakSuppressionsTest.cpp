// The sanitizer build's leak suppressions keep reporting leaks of our own objects, also those
// made in slots and event handlers, whose stacks run through Qt's libraries.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

std::string OutputOf(const std::string& command) {
  std::string out;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return out;
  std::array<char, 4096> buffer{};
  while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) out += buffer.data();
  pclose(pipe);
  return out;
}

TEST(LeakSuppressions, ALeakFromAnEventHandlerIsStillReported) {
  const std::string command = std::string("env QT_QPA_PLATFORM=offscreen") +
                              " ASAN_OPTIONS=detect_leaks=1:exitcode=0" +
                              " LSAN_OPTIONS=suppressions=" + ZYN_SOURCE_DIR +
                              "/tools/lsan.supp:print_suppressions=0 " + ZYN_BIN_DIR + "/LeakProbe";
  const std::string report = OutputOf(command);
  EXPECT_NE(report.find("detected memory leaks"), std::string::npos) << report;
  EXPECT_NE(report.find("LeakFromAnEventHandler"), std::string::npos) << report;
}

}  // namespace
