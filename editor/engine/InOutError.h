// The error raised when a file cannot be opened, read, written or closed.
#pragma once

#include <stdexcept>
#include <string>

namespace zyn {

// The message users see for a system error number: "File not found", "File access denied",
// "Invalid filename", "Too many open files", "Disk full", or "I/O error n" for the others.
[[nodiscard]] std::string InOutErrorMessage(int errorNumber);

// A failed file operation: the message, the system's error number (0 when the failure is a
// rule of the editor rather than of the system) and the file it concerned.
class EInOutError : public std::runtime_error {
public:
  EInOutError(int errorNumber, std::string fileName)
      : EInOutError(InOutErrorMessage(errorNumber), errorNumber, std::move(fileName)) {}
  EInOutError(const std::string& message, int errorNumber, std::string fileName)
      : std::runtime_error(message), errorCode_(errorNumber), fileName_(std::move(fileName)) {}
  [[nodiscard]] int ErrorCode() const noexcept { return errorCode_; }
  [[nodiscard]] const std::string& FileName() const noexcept { return fileName_; }

private:
  int errorCode_;
  std::string fileName_;
};

}  // namespace zyn
