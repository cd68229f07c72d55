// The editor control bound to one text file: it reads the file into its text, writes the
// text back without ever leaving the file half written, keeps the previous version as a
// backup when asked, and knows whether its text came from the file.
#pragma once

#include "common/FileSystem.h"
#include "editor/engine/CustomEditor.h"
#include "editor/engine/TextFileFormat.h"

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zyn {

// What a load had to do to hold the file's bytes; the application tells the user.
enum TLoadNotice : std::uint8_t {
  lnLinesSplit = 1,  // lines longer than ParaLengthLimit became several paragraphs
  lnZeroBytes = 2,   // zero bytes show as ZeroByteStandIn; the file cannot be saved over
  lnEndMark = 4,     // a Ctrl-Z ended the text; what followed it was not read
};
using TLoadNotices = std::uint8_t;
// The notices of a load that could not keep every byte of the file: saving the text over
// that file would lose what was not read as it stands.
inline constexpr TLoadNotices PartlyReadNotices = lnLinesSplit | lnZeroBytes | lnEndMark;

// When a load wraps the lines of a word-wrapped text: all of them as it reads, or those of the
// first screens only, leaving the rest for the text's WrapPendingStep.
enum TWrapTiming : std::uint8_t { wtAtOnce, wtLater };

// The words for the notices of a load, one sentence each; empty when there are none.
[[nodiscard]] std::string LoadNoticeText(TLoadNotices notices);

// The message of a save refused because the text's file held zero bytes.
inline constexpr const char* ZeroBytesSaveMessage =
    "The file holds zero bytes, which the editor cannot keep: saving over it would lose them. "
    "Save the text under another name.";
// The reason of a backup that cannot be made because both names it may take hold the backups
// of other files.
inline constexpr const char* BackupsTakenMessage =
    "both names it may have hold the backups of other files";

// The message of a save refused because the text's file could not be read whole otherwise.
inline constexpr const char* PartlyReadSaveMessage =
    "The file could not be read as it stands, so saving over it would change or lose part of it. "
    "Save the text under another name.";

// IsOpen is True exactly while the text is the one read from FileName (or a change of it).
// A failed load leaves IsOpen False. Saving never changes FileName.
class TZynCustomTextFileEditor : public TZynCustomEditor {
public:
  // The platform and the file system are borrowed; no file system means the real one.
  explicit TZynCustomTextFileEditor(TEditorPlatform* platform = nullptr,
                                    TFileSystem* fileSystem = nullptr);
  ~TZynCustomTextFileEditor() override;
  TZynCustomTextFileEditor(const TZynCustomTextFileEditor&) = delete;
  TZynCustomTextFileEditor& operator=(const TZynCustomTextFileEditor&) = delete;
  TZynCustomTextFileEditor(TZynCustomTextFileEditor&&) = delete;
  TZynCustomTextFileEditor& operator=(TZynCustomTextFileEditor&&) = delete;

  // At most three characters; longer values are cut.
  [[nodiscard]] const std::string& BackupExt() const noexcept { return backupExt_; }
  void SetBackupExt(std::string_view value);
  [[nodiscard]] const std::string& FileName() const noexcept { return fileName_; }
  // Another name (not only in letter case) marks the control closed without touching the text.
  void SetFileName(const std::string& value);
  [[nodiscard]] bool MakeBackup() const noexcept { return makeBackup_; }
  void SetMakeBackup(bool value) { makeBackup_ = value; }
  [[nodiscard]] bool IsOpen() const noexcept { return isOpen_; }
  // True reads FileName; False empties the text. Nothing happens without a FileName.
  void SetIsOpen(bool value);

  // The line end the text is written with: the file's own after a load, LF for a new text.
  [[nodiscard]] TLineEnd LineEnd() const noexcept { return lineEnd_; }
  void SetLineEnd(TLineEnd value) { lineEnd_ = value; }
  // True when the file started with a byte order mark: the text holds it not, and a save
  // writes it first again. False for a new text.
  [[nodiscard]] bool HasBom() const noexcept { return bom_; }
  // The encoding the next save writes: the text's own (TextEncoding) unless another was set.
  // A save in another encoding refuses a text with a character that encoding cannot hold
  // before anything is written; once written, the text is read again from the file in it.
  [[nodiscard]] TTextEncoding SaveEncoding() const noexcept {
    return saveEncoding_.value_or(TextEncoding());
  }
  void SetSaveEncoding(std::optional<TTextEncoding> value) { saveEncoding_ = value; }
  // The size of the file the text is written as, in its encoding.
  [[nodiscard]] std::int64_t FileSize() const;
  // Why the text cannot be written in encoding (its first character without a form there,
  // and its line), or nullopt when it can.
  [[nodiscard]] std::optional<std::string> UnwritableIn(TTextEncoding encoding) const;
  // Reads FileName again as a file in encoding (UTF-16 in the byte order its mark tells).
  // Raises EInOutError when the file cannot be read or its bytes are not text in that
  // encoding; the text is then as it was.
  void ReloadAs(TTextEncoding encoding);
  // What the last load had to change; none for a new text.
  [[nodiscard]] TLoadNotices LoadNotices() const noexcept { return notices_; }
  // After a save: 0, or the error that kept the folder from being flushed (the file is saved
  // but may not be on the disk yet).
  [[nodiscard]] int SaveFlushError() const noexcept { return flushError_; }
  // After a save: 0, or the error that kept the backup from taking its name once the file
  // was saved (the file is saved; the older backup, if any, stays).
  [[nodiscard]] int SaveBackupError() const noexcept { return backupError_; }
  // True when the last load could not keep every byte of its file (PartlyReadNotices); the
  // text is then never saved over that file.
  [[nodiscard]] bool PartlyRead() const noexcept { return (notices_ & PartlyReadNotices) != 0; }

  // Replaces the text by the file's and binds the control to it. Raises EInOutError when the
  // file cannot be read and EEditorError (code 0) when it passes a limit of the text.
  virtual void LoadFromFile(const std::string& name);
  // The same load in steps, so that the window stays live while a large file is read: the
  // text holds what has been read so far (RefreshLayout sets the scroll bars to it; a step
  // does not, since where a window shows them that costs more than the step itself).
  // BeginLoad binds FileName, opens the file (raising as LoadFromFile does when it cannot)
  // and puts an empty text in place; IsOpen stays as it was until the last step. An empty
  // name does nothing (no load runs).
  void BeginLoad(const std::string& name, TWrapTiming wrap = wtAtOnce);
  // Reads on for about bytes bytes. True when the load has ended: the text is the file's and
  // IsOpen is True. Raises as LoadFromFile does; the text is then as it was before the load.
  [[nodiscard]] bool LoadStep(std::size_t bytes);
  // Ends a load before its end: the text is as it was before it, and IsOpen is False.
  void CancelLoad();
  [[nodiscard]] bool Loading() const noexcept { return load_ != nullptr; }
  // How far a load has gone: bytes read of the file's size (a CR LF file that was first read
  // as an LF file starts again from 0). Both 0 when no load runs.
  [[nodiscard]] std::uint64_t LoadedBytes() const noexcept;
  [[nodiscard]] std::uint64_t LoadSize() const noexcept;

  // Writes the text to name; FileName does not change. Raises EInOutError (EBackupError when
  // the backup asked for cannot be made); the file and any old backup are then as they were
  // and the text stays Modified. A save whose new file is in place succeeds even when the
  // folder could not be flushed after it: SaveFlushError then tells that it may not be on the
  // disk yet. A text that was read only
  // in part is refused over the file it was read from, whatever name leads to that file.
  virtual void SaveToFile(const std::string& name);

  // Shares the text of another view and takes over its file name.
  void Attach(TZynCustomEditor* other) override;

  // While a stored description is read, IsOpen only records the value and a failed load is
  // swallowed; Loaded ends the reading and reads the file when IsOpen was set.
  void BeginReading() noexcept { reading_ = true; }
  [[nodiscard]] bool Reading() const noexcept { return reading_; }
  virtual void Loaded();

protected:
  [[nodiscard]] TFileSystem& FileSystem() const noexcept { return fs_; }

private:
  class TLoader;
  struct TLoad;
  // What the text knows of the file it was read from.
  struct TFileState {
    TLineEnd LineEnd = leLf;
    bool Bom = false;
    TLoadNotices Notices = 0;
    dev_t PartlyReadDevice = 0;
    ino_t PartlyReadInode = 0;
  };
  // How a load reads its file: the wrap timing; the encoding asked for (else the bytes tell,
  // with a UTF-16 mark read as UTF-16 when GuessUtf16); and whether a failure keeps the text
  // as it was and bound (a text read again) rather than closing it.
  struct TLoadWay {
    TWrapTiming Wrap = wtAtOnce;
    std::optional<TTextEncoding> Encoding;
    bool GuessUtf16 = true;
    bool KeepTextOnFailure = false;
  };
  // The same in encoding, the caret staying on its line and column where they still are.
  void ReadAgain(const std::string& name, TTextEncoding encoding);
  // Opens name and puts an empty text in place for LoadStep to read into.
  void StartLoad(const std::string& name, const TLoadWay& way);
  // The text and what it knew of its file as they were before the load, which ends.
  void RestoreBeforeLoad();
  // After a load that failed or was cancelled: the text and what it knew of its file are
  // as they were before it, and IsOpen is False (a text read again stays bound).
  void DropLoad();
  // A new text: LF line ends, nothing noted.
  void ForgetFile();
  [[nodiscard]] TFileState FileState() const;
  void SetFileState(const TFileState& state);

  TFileSystem& fs_;
  std::string backupExt_ = "BAK";
  std::string fileName_;
  bool makeBackup_ = false;
  bool isOpen_ = false;
  bool reading_ = false;
  TLineEnd lineEnd_ = leLf;
  bool bom_ = false;
  std::optional<TTextEncoding> saveEncoding_;
  // FileSize of a text held as UTF-8 counts its characters: kept for the text's last change.
  mutable std::uint64_t sizeOfText_ = 0;
  mutable std::uint64_t sizeAtChange_ = 0;
  mutable std::int64_t heldSize_ = 0;
  TLoadNotices notices_ = 0;
  int flushError_ = 0;
  int backupError_ = 0;
  // The file the text was read from, while a load that could not keep every byte forbids
  // saving over it.
  dev_t partlyReadDevice_ = 0;
  ino_t partlyReadInode_ = 0;
  // The load under way, if any.
  std::unique_ptr<TLoad> load_;
};

// The file-bound control as a form describes it: a stored description holds BackupExt and
// FileName always, IsOpen and MakeBackup only when they are True.
class TZynTextFileEditor : public TZynCustomTextFileEditor {
public:
  using TZynCustomTextFileEditor::TZynCustomTextFileEditor;
  using TProperties = std::vector<std::pair<std::string, std::string>>;

  [[nodiscard]] TProperties StoredProperties() const;
  // Sets the properties of a stored description (unknown names are skipped), then Loaded.
  void ReadProperties(const TProperties& properties);
};

}  // namespace zyn
