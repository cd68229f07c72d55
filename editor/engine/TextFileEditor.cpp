// Loading, saving and the file properties of the file-bound editor control.
#include "editor/engine/TextFileEditor.h"

#include "editor/engine/InOutError.h"
#include "editor/engine/KeptText.h"
#include "editor/engine/SafeFileWriter.h"
#include "editor/engine/TextFileNames.h"
#include "editor/engine/WaitCursor.h"
#include "editor/engine/ZynExceptions.h"

#include <cstdint>
#include <memory>
#include <new>

namespace zyn {

namespace {

// Large enough that reading costs little beside the work on each line.
constexpr std::size_t ReadBufferSize = 256 * 1024;
// What reading falls back on when the large buffer cannot be had.
constexpr std::size_t SmallBufferSize = 4096;

// A load stopped by a limit names the limit; any other code reads as lack of memory.
std::string LoadErrorMessage(TEditorErrorCode code) {
  switch (code) {
    case oeTooManyParas:
    case oeTooManyBytes:
    case oeParaTooLong: return EditorErrorMessage(code);
    default: return EditorErrorMessage(oeOutOfMemory);
  }
}

// A file open for reading, closed at the end of the scope; Close reports a failure.
class TReadFile {
public:
  TReadFile(TFileSystem& fs, const std::string& name) : fs_(fs), name_(name) {
    if (const int error = fs_.OpenRead(name, fd_); error != 0) throw EInOutError(error, name);
  }
  ~TReadFile() {
    if (fd_ >= 0) (void)fs_.Close(fd_);
  }
  TReadFile(const TReadFile&) = delete;
  TReadFile& operator=(const TReadFile&) = delete;
  TReadFile(TReadFile&&) = delete;
  TReadFile& operator=(TReadFile&&) = delete;

  [[nodiscard]] int Fd() const noexcept { return fd_; }
  void Check(int error) const {
    if (error != 0) throw EInOutError(error, name_);
  }
  void Close() {
    const int fd = fd_;
    fd_ = -1;
    Check(fs_.Close(fd));
  }

private:
  TFileSystem& fs_;
  std::string name_;
  int fd_ = -1;
};

// The file as a source of bytes for the line reader.
class TFileSource : public TByteSource {
public:
  TFileSource(TFileSystem& fs, const TReadFile& file) : fs_(fs), file_(file) {}
  std::size_t Read(char* buffer, std::size_t size) override {
    std::size_t got = 0;
    file_.Check(fs_.Read(file_.Fd(), buffer, size, got));
    return got;
  }
  void Rewind() override { file_.Check(fs_.Rewind(file_.Fd())); }

private:
  TFileSystem& fs_;
  const TReadFile& file_;
};

}  // namespace

// Appends each line read to the view and notes what the reading had to change.
class TZynCustomTextFileEditor::TLoader : public TLineSink {
public:
  explicit TLoader(TZynCustomEditor& editor) : editor_(editor) {}
  // A fresh text to read into.
  void Start(TWrapTiming wrap) {
    wrap_ = wrap;
    editor_.Clear(true);
    editor_.Text().SetWrapLater(wrap_ == wtLater);
    editor_.Text().DropIndex();
    split_ = false;
  }
  void Restart() override { Start(wrap_); }
  bool Line(std::string_view text) override {
    if (text.size() > static_cast<std::size_t>(editor_.ParaLengthLimit())) split_ = true;
    code_ = editor_.AppendPara(text);
    return code_ == oeOk;
  }
  [[nodiscard]] TEditorErrorCode Code() const noexcept { return code_; }
  [[nodiscard]] bool Split() const noexcept { return split_; }

private:
  TZynCustomEditor& editor_;
  TEditorErrorCode code_ = oeOk;
  TWrapTiming wrap_ = wtAtOnce;
  bool split_ = false;
};

std::string LoadNoticeText(TLoadNotices notices) {
  std::string text;
  auto add = [&text](const char* sentence) {
    if (!text.empty()) text += ' ';
    text += sentence;
  };
  if (notices & lnLinesSplit) add("Lines too long for the editor were split into several lines.");
  if (notices & lnZeroBytes) add("The file holds zero bytes, shown as \xE2\x90\x80.");
  if (notices & lnEndMark)
    add("The file holds an end-of-file mark (Ctrl-Z); what follows it was not read.");
  if (notices & PartlyReadNotices)
    add("So that the file is not changed, the document is read-only; it can only be saved "
        "under another name.");
  return text;
}

TZynCustomTextFileEditor::TZynCustomTextFileEditor(TEditorPlatform* platform,
                                                   TFileSystem* fileSystem)
    : TZynCustomEditor(platform), fs_(fileSystem ? *fileSystem : DefaultFileSystem()) {}

void TZynCustomTextFileEditor::SetBackupExt(std::string_view value) {
  backupExt_ = value.substr(0, 3);
}

void TZynCustomTextFileEditor::SetFileName(const std::string& value) {
  if (SameFileName(fs_, value, fileName_)) return;
  isOpen_ = false;
  fileName_ = WithoutTrailingStop(fs_, value);
}

void TZynCustomTextFileEditor::SetIsOpen(bool value) {
  if (value == isOpen_ || fileName_.empty()) return;
  isOpen_ = value;
  if (reading_) return;
  if (value) {
    LoadFromFile(fileName_);
  } else {
    Clear(true);
    RefreshLayout(true);
    ForgetFile();
  }
}

void TZynCustomTextFileEditor::ForgetFile() {
  SetFileState(TFileState{});
}

TZynCustomTextFileEditor::TFileState TZynCustomTextFileEditor::FileState() const {
  return {lineEnd_, notices_, partlyReadDevice_, partlyReadInode_};
}

void TZynCustomTextFileEditor::SetFileState(const TFileState& state) {
  lineEnd_ = state.LineEnd;
  notices_ = state.Notices;
  partlyReadDevice_ = state.PartlyReadDevice;
  partlyReadInode_ = state.PartlyReadInode;
}

// The file being read, what is read into, and the text it replaces until it is known to be
// good: a load that fails leaves the text as it was, and frees what it had read, so that a
// file refused for its size does not stay in memory half read.
struct TZynCustomTextFileEditor::TLoad {
  TLoad(TZynCustomTextFileEditor& editor, const std::string& name)
      : File(editor.fs_, name),
        Info(RegularFileInfo(editor.fs_, File, name)),
        Large(new (std::nothrow) char[ReadBufferSize]),
        Before(editor),
        FileBefore(editor.FileState()),
        Loader(editor),
        Source(editor.fs_, File),
        Reader(Source, Loader, Large ? Large.get() : Small,
               Large ? ReadBufferSize : SmallBufferSize) {}

  static struct stat RegularFileInfo(TFileSystem& fs, const TReadFile& file,
                                     const std::string& name) {
    struct stat info {};
    file.Check(fs.FileStat(file.Fd(), info));
    if (S_ISDIR(info.st_mode)) file.Check(EISDIR);
    if (!S_ISREG(info.st_mode)) throw EInOutError("Not a regular file", 0, name);
    return info;
  }

  TReadFile File;
  struct stat Info;
  std::unique_ptr<char[]> Large;
  char Small[SmallBufferSize];
  TKeptText Before;
  TFileState FileBefore;
  TLoader Loader;
  TFileSource Source;
  TTextLineReader Reader;
};

TZynCustomTextFileEditor::~TZynCustomTextFileEditor() = default;

void TZynCustomTextFileEditor::LoadFromFile(const std::string& name) {
  if (name.empty()) return;
  TWaitCursor wait(Platform());
  try {
    BeginLoad(name);
    while (!LoadStep(SIZE_MAX)) {}
  } catch (...) {
    if (reading_) return;
    throw;
  }
}

void TZynCustomTextFileEditor::BeginLoad(const std::string& name, TWrapTiming wrap) {
  if (name.empty()) return;
  if (load_) CancelLoad();
  fileName_ = WithoutTrailingStop(fs_, name);
  try {
    load_ = std::make_unique<TLoad>(*this, fileName_);
  } catch (...) {
    SetIsOpen(false);
    throw;
  }
  ForgetFile();
  load_->Loader.Start(wrap);
}

bool TZynCustomTextFileEditor::LoadStep(std::size_t bytes) {
  if (!load_) return true;
  TLoad& load = *load_;
  try {
    if (!load.Reader.Step(bytes)) return false;
    const TReadOutcome& read = load.Reader.Outcome();
    if (read.Stopped) throw EEditorError(LoadErrorMessage(load.Loader.Code()), 0);
    lineEnd_ = read.LineEnd;
    notices_ = static_cast<TLoadNotices>((load.Loader.Split() ? lnLinesSplit : 0) |
                                         (read.ZeroBytes ? lnZeroBytes : 0) |
                                         (read.EndMark ? lnEndMark : 0));
    Text().SetWrapLater(false);
    Text().BuildIndex();
    RefreshLayout(true);
    load.File.Close();
  } catch (...) {
    DropLoad();
    throw;
  }
  if (PartlyRead()) {
    partlyReadDevice_ = load.Info.st_dev;
    partlyReadInode_ = load.Info.st_ino;
  }
  load_.reset();
  isOpen_ = true;
  return true;
}

void TZynCustomTextFileEditor::CancelLoad() {
  if (load_) DropLoad();
}

void TZynCustomTextFileEditor::DropLoad() {
  load_->Before.Restore();
  SetFileState(load_->FileBefore);
  load_.reset();
  SetIsOpen(false);
}

std::uint64_t TZynCustomTextFileEditor::LoadedBytes() const noexcept {
  return load_ ? load_->Reader.BytesRead() : 0;
}

std::uint64_t TZynCustomTextFileEditor::LoadSize() const noexcept {
  return load_ ? static_cast<std::uint64_t>(load_->Info.st_size) : 0;
}

void TZynCustomTextFileEditor::SaveToFile(const std::string& name) {
  if (name.empty()) return;
  flushError_ = 0;
  backupError_ = 0;
  TWaitCursor wait(Platform());
  if (PartlyRead()) {
    struct stat info {};
    if (fs_.Stat(name, info) == 0 && info.st_dev == partlyReadDevice_ &&
        info.st_ino == partlyReadInode_)
      throw EInOutError(notices_ & lnZeroBytes ? ZeroBytesSaveMessage : PartlyReadSaveMessage, 0,
                        name);
  }
  TSafeFileWriter writer(fs_, name);
  // The backup's name is settled before anything is written, so that a backup that cannot
  // be made is told while the file is untouched.
  const TBackupChoice backup =
      makeBackup_ ? ChooseBackupName(fs_, writer.Target(), backupExt_) : TBackupChoice{};
  if (backup.Blocked && writer.TargetExisted())
    throw EBackupError(BackupsTakenMessage, 0, name, {});
  WriteParagraphs(Text(), lineEnd_, writer);
  writer.Commit(backup.Name);
  flushError_ = writer.FlushError();
  backupError_ = writer.BackupError();
  // The backup says whose it is; where the file system keeps no such note, the folder's other
  // names decide the next time.
  if (writer.BackupMade())
    (void)fs_.WriteAttribute(backup.Name, BackupOwnerAttribute, LastPathComponent(writer.Target()));
  SetModified(false);
}

void TZynCustomTextFileEditor::Attach(TZynCustomEditor* other) {
  if (!other || !Platform().WindowExists()) return;
  TZynCustomEditor::Attach(other);
  if (const auto* file = dynamic_cast<const TZynCustomTextFileEditor*>(other)) {
    SetFileName(file->fileName_);
    SetFileState(file->FileState());
  }
}

void TZynCustomTextFileEditor::Loaded() {
  // The reading of the description lasts until its file has been read, so that a file that
  // has gone leaves an empty control rather than a description that cannot be read.
  if (isOpen_) LoadFromFile(fileName_);
  reading_ = false;
}

TZynTextFileEditor::TProperties TZynTextFileEditor::StoredProperties() const {
  TProperties out{{"BackupExt", BackupExt()}, {"FileName", FileName()}};
  if (IsOpen()) out.emplace_back("IsOpen", "True");
  if (MakeBackup()) out.emplace_back("MakeBackup", "True");
  return out;
}

void TZynTextFileEditor::ReadProperties(const TProperties& properties) {
  BeginReading();
  for (const auto& [name, value] : properties) {
    if (name == "BackupExt") {
      SetBackupExt(value);
    } else if (name == "FileName") {
      SetFileName(value);
    } else if (name == "IsOpen") {
      SetIsOpen(value == "True");
    } else if (name == "MakeBackup") {
      SetMakeBackup(value == "True");
    }
  }
  Loaded();
}

}  // namespace zyn
