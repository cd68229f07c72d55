// A recovery file: the unsaved text of one document with what is needed to offer it back
// after a crash (its file, how that file looked when the text was read, when it last changed).
#pragma once

#include "common/FileSystem.h"
#include "editor/app/FileStamp.h"

#include <cstdint>
#include <string>

namespace zyn {

// What a document's journal holds. The text is the paragraphs' bytes joined by LF.
struct TRecoveryRecord {
  // The document's file, empty for a document that was never saved.
  std::string FileName;
  // The name the window showed ("Untitled1" for a new document).
  std::string Caption;
  // The file as it was when the text was read or last saved.
  TFileStamp Stamp;
  // When the text last changed, in milliseconds since 1970 (UTC).
  std::int64_t ChangedMs = 0;
  std::string Text;
  friend bool operator==(const TRecoveryRecord&, const TRecoveryRecord&) = default;
};

enum TRecoveryState : std::uint8_t {
  rcReadable,     // whole, and its file is as it was when the text was read
  rcFileChanged,  // whole, but its file changed on disk (or went) since
  rcDamaged,      // not a complete recovery file: nothing of it may be applied
};

struct TRecoveryRead {
  TRecoveryState State = rcDamaged;
  TRecoveryRecord Record;  // empty when damaged
  std::string Problem;     // why it is damaged, for the user
};

// The file's bytes: a header of named values, then the text, with its length and checksum
// in the header so that a file cut short or changed is known as such.
[[nodiscard]] std::string FormatRecovery(const TRecoveryRecord& record);
// Reads bytes as FormatRecovery wrote them; the state is rcReadable or rcDamaged.
[[nodiscard]] TRecoveryRead ParseRecovery(const std::string& bytes);

// Writes the record through a whole-file replacement, never through a link planted at the
// name; returns 0 or an error number.
[[nodiscard]] int WriteRecoveryFile(TFileSystem& fs, const std::string& path,
                                    const TRecoveryRecord& record);
// Reads and checks a recovery file, and compares its document's file with the stamp kept.
[[nodiscard]] TRecoveryRead ReadRecoveryFile(TFileSystem& fs, const std::string& path);

// A short look at what recovering would change: the lines of the file on disk (old) that
// the recovered text (new) replaces, marked "-", and the lines it brings, marked "+", with
// the line number where they start; at most maxLines lines of each.
[[nodiscard]] std::string RecoveryDifference(const std::string& oldText, const std::string& newText,
                                             int maxLines = 8);

}  // namespace zyn
