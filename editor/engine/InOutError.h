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

// A save not made because the backup it was asked for could not be made: the file and its
// old backup are as they were. The message is the backup's failure; BackupName is the name
// the backup would have had (empty when no name was free for it).
class EBackupError : public EInOutError {
public:
  EBackupError(const std::string& message, int errorNumber, std::string fileName,
               std::string backupName)
      : EInOutError(message, errorNumber, std::move(fileName)),
        backupName_(std::move(backupName)) {}
  [[nodiscard]] const std::string& BackupName() const noexcept { return backupName_; }

private:
  std::string backupName_;
};

}  // namespace zyn
