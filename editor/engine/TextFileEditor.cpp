// Loading, saving and the file properties of the file-bound editor control.
#include "editor/engine/TextFileEditor.h"

#include "common/TextCodec.h"
#include "common/Translate.h"
#include "editor/engine/InOutError.h"
#include "editor/engine/KeptText.h"
#include "editor/engine/SafeFileWriter.h"
#include "editor/engine/TextFileNames.h"
#include "editor/engine/WaitCursor.h"
#include "editor/engine/ZynExceptions.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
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
    // A failed close is ignored here, because the destructor may run while another exception is
    // under way and a second one would end the program.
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
    // The descriptor is given up before the result is checked, so that the destructor does not
    // close it a second time when Check throws.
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
  // Both references are only borrowed: the open file must outlive the source, and its descriptor
  // must not be closed while lines are still being read.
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

// A file whose bytes are not text in the encoding it was read in.
class ENotInEncoding : public EInOutError {
public:
  using EInOutError::EInOutError;
};

// True when the source starts with a UTF-16 byte order mark; the source is read from its
// start again afterwards.
bool StartsWithUtf16Mark(TByteSource& source) {
  char head[2];
  std::size_t got = 0;
  while (got < sizeof head) {
    const std::size_t n = source.Read(head + got, sizeof head - got);
    if (n == 0) break;
    got += n;
  }
  source.Rewind();
  const std::string_view start(head, got);
  return start == ByteOrderMark(teUtf16Le) || start == ByteOrderMark(teUtf16Be);
}

// The first paragraph that is not valid UTF-8, or 0.
std::int32_t FirstParaNotUtf8(const TZynCustomEditor& editor) {
  for (std::int32_t para = 1; para <= editor.ParaCount(); ++para)
    if (!IsValidUtf8(editor.GetPara(para))) return para;
  return 0;
}

// The words for a character that an encoding has no form for, and where it stands.
std::string UnwritableMessage(const TUnwritable& refused, TTextEncoding encoding) {
  std::string ch;
  AppendUtf8(ch, refused.Char);
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(refused.Char));
  return std::string(TextEncodingName(encoding)) + " has no character " + ch + " (" + code +
         ") of line " + std::to_string(refused.Para) + ", so the text was not written in it";
}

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
  auto add = [&text](const std::string& sentence) {
    if (!text.empty()) text += ' ';
    text += sentence;
  };
  if (notices & lnLinesSplit)
    add(Translate("TextFileEditor",
                  "Lines too long for the editor were split into several lines."));
  if (notices & lnZeroBytes)
    add(Translate("TextFileEditor", "The file holds zero bytes, shown as \xE2\x90\x80."));
  if (notices & lnEndMark)
    add(Translate("TextFileEditor",
                  "The file holds an end-of-file mark (Ctrl-Z); what follows it was not read."));
  if (notices & PartlyReadNotices)
    add(Translate("TextFileEditor",
                  "So that the file is not changed, the document is read-only; it can only be "
                  "saved under another name."));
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
  // The flag is lowered directly, since SetIsOpen(false) would also empty the text. A name that
  // counts as the same returns above and leaves the control open.
  isOpen_ = false;
  fileName_ = WithoutTrailingStop(fs_, value);
}

void TZynCustomTextFileEditor::SetIsOpen(bool value) {
  if (value == isOpen_ || fileName_.empty()) return;
  isOpen_ = value;
  // While a description is being read only the flag changes; Loaded does the reading of the file
  // once all properties are set.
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
  return {lineEnd_, bom_, notices_, partlyReadDevice_, partlyReadInode_};
}

void TZynCustomTextFileEditor::SetFileState(const TFileState& state) {
  lineEnd_ = state.LineEnd;
  bom_ = state.Bom;
  notices_ = state.Notices;
  partlyReadDevice_ = state.PartlyReadDevice;
  partlyReadInode_ = state.PartlyReadInode;
}

// The file being read, what is read into, and the text it replaces until it is known to be
// good: a load that fails leaves the text as it was, and frees what it had read, so that a
// file refused for its size does not stay in memory half read.
struct TZynCustomTextFileEditor::TLoad {
  TLoad(TZynCustomTextFileEditor& editor, const std::string& name, TLoadWay way)
      : File(editor.fs_, name),
        Info(RegularFileInfo(editor.fs_, File, name)),
        Large(new (std::nothrow) char[ReadBufferSize]),
        Before(editor),
        FileBefore(editor.FileState()),
        Loader(editor),
        Bytes(editor.fs_, File),
        Way(way),
        Encoding(EncodingToRead(way, Bytes)),
        Utf16Guess(!way.Encoding && Encoding),
        Decoded(Encoding && HeldAsUtf8(*Encoding)
                    ? std::make_unique<TDecodingSource>(Bytes, *Encoding)
                    : nullptr),
        Reader(Decoded ? static_cast<TByteSource&>(*Decoded) : Bytes, Loader,
               Large ? Large.get() : Small, Large ? ReadBufferSize : SmallBufferSize,
               // A UTF-8 mark is text in any encoding but UTF-8.
               !Encoding || *Encoding == teUtf8) {}

  static struct stat RegularFileInfo(TFileSystem& fs, const TReadFile& file,
                                     const std::string& name) {
    struct stat info {};
    file.Check(fs.FileStat(file.Fd(), info));
    if (S_ISDIR(info.st_mode)) file.Check(EISDIR);
    if (!S_ISREG(info.st_mode)) throw EInOutError("Not a regular file", 0, name);
    return info;
  }

  // The encoding asked for; else a UTF-16 mark says how the file is read, unless its bytes
  // then are not UTF-16 after all (the load then reads the file again as its bytes).
  static std::optional<TTextEncoding> EncodingToRead(const TLoadWay& way, TByteSource& bytes) {
    if (way.Encoding) return way.Encoding;
    if (way.GuessUtf16 && StartsWithUtf16Mark(bytes)) return teUtf16Le;
    return std::nullopt;
  }

  TReadFile File;
  struct stat Info;
  std::unique_ptr<char[]> Large;
  char Small[SmallBufferSize];
  TKeptText Before;
  TFileState FileBefore;
  TLoader Loader;
  TFileSource Bytes;
  TLoadWay Way;
  // How the bytes are read: as they stand (empty), or decoded from ISO-8859-1 or UTF-16 to
  // the UTF-8 the line reader takes.
  std::optional<TTextEncoding> Encoding;
  bool Utf16Guess;
  std::unique_ptr<TDecodingSource> Decoded;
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

std::int64_t TZynCustomTextFileEditor::FileSize() const {
  if (!HeldAsUtf8(TextEncoding())) {
    // The text counts two bytes for every line break, which an LF file writes as one.
    std::int64_t size = ByteCount();
    if (lineEnd_ == leLf) size -= ParaCount() - 1;
    return size + (bom_ ? static_cast<std::int64_t>(ByteOrderMark(TextEncoding()).size()) : 0);
  }
  const TParaList& text = Text();
  if (sizeOfText_ != text.Id() || sizeAtChange_ != text.ChangeCount()) {
    heldSize_ = Utf8HeldFileSize(text, lineEnd_, TextEncoding(), bom_);
    sizeOfText_ = text.Id();
    sizeAtChange_ = text.ChangeCount();
  }
  return heldSize_;
}

std::optional<std::string> TZynCustomTextFileEditor::UnwritableIn(TTextEncoding encoding) const {
  struct TNoSink : TByteSink {
    void Write(const char*, std::size_t) override {}
  } discard;
  const std::optional<TUnwritable> refused =
      WriteParagraphsIn(Text(), lineEnd_, TextEncoding(), encoding, discard);
  if (!refused) return std::nullopt;
  return UnwritableMessage(*refused, encoding);
}

void TZynCustomTextFileEditor::ReloadAs(TTextEncoding encoding) {
  if (fileName_.empty()) return;
  TWaitCursor wait(Platform());
  ReadAgain(fileName_, encoding);
  isOpen_ = true;
}

void TZynCustomTextFileEditor::ReadAgain(const std::string& name, TTextEncoding encoding) {
  std::int32_t col = 0;
  const std::int32_t line = GetCaretPosition(col);
  if (load_) CancelLoad();
  // A text read again that cannot be read in the encoding stays as it was, still bound.
  StartLoad(name, {wtAtOnce, encoding, false, true});
  while (!LoadStep(SIZE_MAX)) {}
  MoveCaretTo(std::min(line, TextLineCount()), col, smCollapse);
}

void TZynCustomTextFileEditor::BeginLoad(const std::string& name, TWrapTiming wrap) {
  if (name.empty()) return;
  if (load_) CancelLoad();
  StartLoad(name, {wrap, std::nullopt, true, false});
}

void TZynCustomTextFileEditor::StartLoad(const std::string& name, const TLoadWay& way) {
  fileName_ = WithoutTrailingStop(fs_, name);
  try {
    load_ = std::make_unique<TLoad>(*this, fileName_, way);
  } catch (...) {
    if (!way.KeepTextOnFailure) SetIsOpen(false);
    throw;
  }
  ForgetFile();
  load_->Loader.Start(way.Wrap);
}

bool TZynCustomTextFileEditor::LoadStep(std::size_t bytes) {
  if (!load_) return true;
  TLoad& load = *load_;
  try {
    if (!load.Reader.Step(bytes)) return false;
    const TReadOutcome& read = load.Reader.Outcome();
    if (read.Stopped) throw EEditorError(LoadErrorMessage(load.Loader.Code()), 0);
    Text().SetWrapLater(false);
    Text().BuildIndex();
    if (load.Decoded && load.Decoded->Undecodable() > 0)
      throw ENotInEncoding(FillNumbered(Translate("TextFileEditor", "Its bytes are not %1 text"),
                                        {TextEncodingName(load.Decoded->Encoding())}),
                           0, fileName_);
    if (load.Encoding == teUtf8)
      if (const std::int32_t para = FirstParaNotUtf8(*this); para > 0)
        throw ENotInEncoding(
            FillNumbered(
                Translate("TextFileEditor",
                          "Its bytes are not UTF-8 text: line %1 holds bytes that are not"),
                {std::to_string(para)}),
            0, fileName_);
    lineEnd_ = read.LineEnd;
    bom_ = load.Decoded ? load.Decoded->SawBom() : read.Bom;
    SetTextEncoding(load.Decoded ? load.Decoded->Encoding()
                                 : load.Encoding.value_or(read.Encoding));
    notices_ = static_cast<TLoadNotices>((load.Loader.Split() ? lnLinesSplit : 0) |
                                         (read.ZeroBytes ? lnZeroBytes : 0) |
                                         (read.EndMark ? lnEndMark : 0));
    RefreshLayout(true);
    load.File.Close();
  } catch (const ENotInEncoding&) {
    if (!load.Utf16Guess) {
      DropLoad();
      throw;
    }
    // It only started like UTF-16: read as its bytes, every one of them is kept.
    TLoadWay asBytes = load.Way;
    asBytes.GuessUtf16 = false;
    RestoreBeforeLoad();
    StartLoad(fileName_, asBytes);
    return false;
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

void TZynCustomTextFileEditor::RestoreBeforeLoad() {
  load_->Before.Restore();
  SetFileState(load_->FileBefore);
  load_.reset();
}

void TZynCustomTextFileEditor::DropLoad() {
  const bool keep = load_->Way.KeepTextOnFailure;
  RestoreBeforeLoad();
  if (!keep) SetIsOpen(false);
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
  const TTextEncoding to = SaveEncoding();
  const bool converting = to != TextEncoding();
  // A file in UTF-16 is told from others by its mark; one in UTF-8 is written without.
  const bool bom = converting ? to == teUtf16Le || to == teUtf16Be : bom_;
  if (bom) writer.Write(ByteOrderMark(to).data(), ByteOrderMark(to).size());
  // The writer puts nothing in place unless committed: a refusal leaves the file as it was.
  if (const std::optional<TUnwritable> refused =
          WriteParagraphsIn(Text(), lineEnd_, TextEncoding(), to, writer))
    throw EInOutError(UnwritableMessage(*refused, to), 0, name);
  writer.Commit(backup.Name);
  flushError_ = writer.FlushError();
  backupError_ = writer.BackupError();
  // The backup says whose it is; where the file system keeps no such note, the folder's other
  // names decide the next time.
  if (writer.BackupMade())
    (void)fs_.WriteAttribute(backup.Name, BackupOwnerAttribute, LastPathComponent(writer.Target()));
  SetModified(false);
  if (converting) {
    // The text is now the file's in its new encoding, which typing must put in from here on.
    saveEncoding_.reset();
    ReadAgain(name, to);
  }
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
  // FileName must come before IsOpen, because ReadProperties applies the pairs in order: SetIsOpen
  // does nothing while the name is empty, and a later change of name would lower the flag again.
  TProperties out{{"BackupExt", BackupExt()}, {"FileName", FileName()}};
  if (IsOpen()) out.emplace_back("IsOpen", "True");
  if (MakeBackup()) out.emplace_back("MakeBackup", "True");
  return out;
}

void TZynTextFileEditor::ReadProperties(const TProperties& properties) {
  BeginReading();
  // A property missing from the description keeps the value the control already has.
  for (const auto& [name, value] : properties) {
    if (name == "BackupExt") {
      SetBackupExt(value);
    } else if (name == "FileName") {
      SetFileName(value);
    } else if (name == "IsOpen") {
      // Only the exact word "True" sets the flag; any other spelling, "true" included, reads as
      // False.
      SetIsOpen(value == "True");
    } else if (name == "MakeBackup") {
      SetMakeBackup(value == "True");
    }
  }
  Loaded();
}

}  // namespace zyn
