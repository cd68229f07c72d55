// The exception family of the editor engine. The text store raises none of these: it returns
// error codes; the editor control, the fixed font and the command tables raise them.
#pragma once

#include "editor/engine/EditorErrors.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace zyn {

// Base of every editor exception: a message (possibly empty) and a 32-bit error code,
// 0 unless the raiser states one.
class EZynException : public std::runtime_error {
public:
  explicit EZynException(const std::string& message, std::int32_t errorCode = 0)
      : std::runtime_error(message), errorCode_(errorCode) {}
  [[nodiscard]] std::int32_t ErrorCode() const noexcept { return errorCode_; }

private:
  std::int32_t errorCode_;
};

// An editing failure: carries a text-store code and, unless given another, its message.
class EEditorError : public EZynException {
public:
  explicit EEditorError(std::int32_t errorCode)
      : EZynException(EditorErrorMessage(static_cast<std::uint32_t>(errorCode)), errorCode) {}
  EEditorError(const std::string& message, std::int32_t errorCode)
      : EZynException(message, errorCode) {}
};

class EInvalidLineOrPara : public EEditorError {
public:
  EInvalidLineOrPara() : EEditorError("Invalid line or paragraph index", 0) {}
  explicit EInvalidLineOrPara(const std::string& message) : EEditorError(message, 0) {}
};

class EInvalidLineOrCol : public EEditorError {
public:
  EInvalidLineOrCol() : EEditorError("Invalid line or column", 0) {}
  explicit EInvalidLineOrCol(const std::string& message) : EEditorError(message, 0) {}
};

class EFixedFontError : public EZynException {
public:
  explicit EFixedFontError(const std::string& message = {}) : EZynException(message) {}
};

class EInvalidFixedFont : public EFixedFontError {
public:
  EInvalidFixedFont() : EFixedFontError("Invalid font assignment. Font must be a fixed font") {}
  explicit EInvalidFixedFont(const std::string& message) : EFixedFontError(message) {}
};

class EInvalidFontParam : public EFixedFontError {
public:
  // The misspelling is the message users of this editor have always seen.
  EInvalidFontParam()
      : EFixedFontError("Invalid font assignemnt. Font must be a TFont or TZynFixedFont") {}
  explicit EInvalidFontParam(const std::string& message) : EFixedFontError(message) {}
};

class ENoTimersAvailable : public EZynException {
public:
  ENoTimersAvailable() : EZynException("No Window's timers are available") {}
  explicit ENoTimersAvailable(const std::string& message) : EZynException(message) {}
};

class EControllerError : public EZynException {
public:
  explicit EControllerError(const std::string& message = {}) : EZynException(message) {}
};

class ENoControllerAssigned : public EControllerError {
public:
  ENoControllerAssigned() : EControllerError("No Controller assigned") {}
  explicit ENoControllerAssigned(const std::string& message) : EControllerError(message) {}
};

class ECmdProcessorError : public EZynException {
public:
  explicit ECmdProcessorError(const std::string& message = {}) : EZynException(message) {}
};

class EDuplicateCommand : public ECmdProcessorError {
public:
  EDuplicateCommand()
      : ECmdProcessorError("Duplicate command found while adding a new command to the table") {}
  explicit EDuplicateCommand(const std::string& message) : ECmdProcessorError(message) {}
};

class ETableNotFound : public ECmdProcessorError {
public:
  ETableNotFound()
      : ECmdProcessorError("Command table not found or command table index out of range") {}
  explicit ETableNotFound(const std::string& message) : ECmdProcessorError(message) {}
};

}  // namespace zyn
