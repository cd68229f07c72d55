// The file a user chose to import: checked before anything is read, looked at for what it
// holds, and copied into the scratch file IMPORT as text that the reading rules take.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "common/TextCodec.h"
#include "scripts/runtime/ImportFile.h"

namespace zyn {

class TScratchFile;

// What the first block of a file shows it to hold.
enum TImportKind : std::uint8_t {
  ikText,     // bytes read by the reading rules (UTF-8 or Windows-1252)
  ikUtf8Bom,  // the same after a UTF-8 byte order mark, which is dropped
  ikUtf16Le,  // UTF-16 after its byte order mark: decoded to UTF-8
  ikUtf16Be,
  ikBinary,  // plainly no text (BinaryReason says why): the user is asked first
};

// Bytes looked at to tell text from binary.
inline constexpr std::size_t kImportSniffBytes = 4096;

// The kind of a file from its first bytes (at most kImportSniffBytes of them). reason is set
// for ikBinary.
[[nodiscard]] TImportKind ImportKindOf(std::string_view head, std::string* reason = nullptr);

// A chosen file, open for reading. Only a regular file is opened at all: a named pipe, a
// device or a socket could stop the program for ever in the kernel, a folder holds no text.
class TImportSource {
public:
  TImportSource() = default;
  ~TImportSource();
  TImportSource(const TImportSource&) = delete;
  TImportSource& operator=(const TImportSource&) = delete;
  TImportSource(TImportSource&&) = delete;
  TImportSource& operator=(TImportSource&&) = delete;

  // Opens path (a link is followed: the user chose it) and reads its first block. isRefused
  // with the words for what the path is when it is no regular file, isFailed when it cannot
  // be opened or read.
  [[nodiscard]] TImportStepResult Open(const std::string& path);

  [[nodiscard]] TImportKind Kind() const noexcept { return kind_; }
  [[nodiscard]] const std::string& BinaryReason() const noexcept { return reason_; }
  // The file's rights.
  [[nodiscard]] mode_t Mode() const noexcept { return mode_; }

  // Copies the file into import (made anew) in pieces, as the reading rules take it: a byte
  // order mark dropped, UTF-16 decoded to UTF-8. The copy gets the file's rights (and always
  // the owner's right to read it back). The progress is told after every piece.
  [[nodiscard]] TImportStepResult CopyTo(TScratchFile& import, TImportProgress& progress);

private:
  int fd_ = -1;
  mode_t mode_ = 0;
  double size_ = 0;
  TImportKind kind_ = ikText;
  std::string reason_;
};

}  // namespace zyn
