// Test helpers for folders, small executable scripts and files that another process writes.
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <unistd.h>

namespace zyn::test {

// A fresh, empty folder below the test's working directory, removed again at the end. Its
// name carries the process id, since CTest runs the tests of one program side by side in
// the same working directory.
class ScratchDir {
public:
  explicit ScratchDir(const std::string& name)
      : path_(std::filesystem::absolute(name + "-" + std::to_string(getpid()))) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  [[nodiscard]] const std::filesystem::path& Path() const { return path_; }
  [[nodiscard]] std::string operator/(const std::string& leaf) const {
    return (path_ / leaf).string();
  }

  // Writes an executable shell script.
  void WriteScript(const std::string& leaf, const std::string& body) const {
    const auto file = path_ / leaf;
    std::ofstream(file) << "#!/bin/sh\n" << body << "\n";
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
  }

private:
  std::filesystem::path path_;
};

// The contents of a file that another process writes, once it is there and ends with a
// line break; an empty string when it did not appear in time.
inline std::string WaitForFile(const std::string& path,
                               std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
  const auto until = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < until) {
    std::ifstream in(path);
    if (in) {
      std::stringstream text;
      text << in.rdbuf();
      const std::string s = text.str();
      if (!s.empty() && s.back() == '\n') return s;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return {};
}

}  // namespace zyn::test
