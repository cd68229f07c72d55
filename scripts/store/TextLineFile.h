// Text-line files (IMPORT, EXPORT, the licence text): one record per line, read in file order,
// appended at the end, emptied, copied whole by name.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "scripts/store/OpenSteps.h"
#include "scripts/store/StoreResult.h"

namespace zyn {

// Names on disk of the scratch files (in the program's scratch folder) and the licence text
// (in the working directory). Each is one name here, where the original system's case-blind
// file names let "Import." and "IMPORT" be the same file.
inline constexpr const char* kImportFileName = "IMPORT";
inline constexpr const char* kExportFileName = "EXPORT";
inline constexpr const char* kLicenceFileName = "SCRIPT.LIC";

enum TLineFileAccess : std::uint8_t { laReadWrite, laReadOnly };
// Whether a symbolic link at the file's name is followed (a licence text may be one) or makes
// every open fail (a scratch file is the program's own: a link there was planted).
enum TLineFileLinks : std::uint8_t { lfFollowLinks, lfRefuseLinks };

// A line ends at LF; a CR just before it belongs to the line end. The last line needs no line
// end. Lines are returned whole, whatever their length, with their bytes untouched.
class TTextLineFile {
public:
  // path is the file's name on disk, label its name for messages ("IMPORT").
  TTextLineFile(std::string path, std::string label, TLineFileLinks links = lfFollowLinks);
  ~TTextLineFile();
  TTextLineFile(const TTextLineFile&) = delete;
  TTextLineFile& operator=(const TTextLineFile&) = delete;

  // Opens the file, creating it empty when it is missing (read-write access only).
  TStoreResult Open(TLineFileAccess access = laReadWrite);
  // Opens the file with the opening steps of the record files, telling listener: a missing
  // file is created empty (osCreateFailed when it cannot be); a file that cannot be written is
  // opened for reading after osWriteDenied; any other failure is osOpenFailed. False after a
  // failing step.
  [[nodiscard]] bool OpenReporting(TOpenListener& listener, TLineFileAccess access = laReadWrite);
  [[nodiscard]] TLineFileAccess Access() const noexcept { return access_; }
  void Close() noexcept;
  [[nodiscard]] bool IsOpen() const noexcept { return file_ != nullptr; }

  // Reads the next line into line; false at the end of the file (or on a read error, which
  // LastFailure then holds).
  bool ReadNext(std::string& line);
  // The same with a bound: line keeps at most the first maxBytes bytes of the line, the rest
  // is read past without being held (a file of one huge line costs no memory). droppedText
  // tells whether anything but blanks was read past. Here a CR alone ends a line as well, as
  // LF and CR LF do, so that text of every platform reads as its lines.
  bool ReadNext(std::string& line, std::size_t maxBytes, bool& droppedText);
  // Starts reading from the first line again.
  void Rewind();
  // Share of the file read so far, 0 to 1, for progress bars.
  [[nodiscard]] double ReadFraction() const;
  // Appends text without its trailing blanks and one CR LF.
  TStoreResult Append(std::string_view text);
  // Makes the file empty.
  TStoreResult Empty();
  // Sequential read-ahead: a large read buffer. Results do not change.
  void SetReadAhead(bool on);

  [[nodiscard]] const std::string& Path() const noexcept { return path_; }
  [[nodiscard]] const std::string& Label() const noexcept { return label_; }
  // The failure of the last open, read or write, as every failure of the store is told (Ok
  // when there was none); LastError is its words.
  [[nodiscard]] const TStoreResult& LastFailure() const noexcept { return lastFailure_; }
  [[nodiscard]] const std::string& LastError() const noexcept { return lastFailure_.errorText; }

  // Replaces `to` by a copy of `from`. The copy is written beside `to` and renamed over it, so
  // `to` is either the old file or the whole copy, never half of one. A copy in place whose
  // folder could not be flushed is a success whose errorText says it may not be on the disk.
  static TStoreResult CopyFile(const std::string& from, const std::string& to);

private:
  std::string path_;
  std::string label_;
  std::FILE* file_ = nullptr;
  TLineFileAccess access_ = laReadWrite;
  TLineFileLinks links_ = lfFollowLinks;
  std::int64_t size_ = 0;
  std::int64_t readPos_ = 0;
  bool readAhead_ = false;
  TStoreResult lastFailure_;
};

}  // namespace zyn
