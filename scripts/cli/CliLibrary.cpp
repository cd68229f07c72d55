// The library of a command, its opening steps and waits told on standard error.
#include "scripts/cli/CliLibrary.h"

#include "scripts/runtime/DataFolder.h"

#include <sqlite3.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <thread>

namespace zyn {

namespace {

// A wait shorter than this ends before telling of it would help.
constexpr std::int64_t kTellWaitAfterMs = 400;
// How long one try of a write waits for another program's lock before it is tried again: short,
// so that Ctrl+C is felt at once.
constexpr int kLockTryMs = 250;

// Set by the signal handler and not cleared here: after one Ctrl+C, each later Waiting makes a
// single try and returns.
std::atomic<bool> interrupted{false};
// The connection the handler interrupts, null while no library is open. With two libraries open it
// is the one opened last.
std::atomic<sqlite3*> activeDb{nullptr};

extern "C" void OnInterrupt(int) {
  // The flag goes first, so that code which sees its statement fail already finds CliInterrupted()
  // true and tells a stop, not a failure.
  interrupted.store(true);
  // Safe from a signal: it only sets a flag the engine looks at between its steps.
  if (sqlite3* db = activeDb.load()) sqlite3_interrupt(db);
}

bool NamesServer(const std::string& text) {
  // "host=" and "dbname=" count at the start, " dbname=" with its blank also further on, so
  // "user=a dbname=b" is a server while the folder "/data/host=1" is not.
  return text.find("://") != std::string::npos || text.starts_with("postgres:") ||
         text.starts_with("host=") || text.find(" dbname=") != std::string::npos ||
         text.starts_with("dbname=");
}

// Each text must hold one %s: OpenProgress replaces what find returns, and without a match replace
// would throw.
const char* WorkText(TOpenWork work) {
  switch (work) {
    case owConvert: return "converting %s to this version's layout";
    case owRebuildKeys: return "rebuilding the keys of %s";
    case owRepairKeys: return "setting right the keys other programs left in %s";
    case owCheck: return "checking %s whole after a run that did not end cleanly";
    case owSalvage: return "saving what can be read of %s";
  }
  return "working on %s";
}

}  // namespace

void TellMessage(const TMessage& message, std::ostream& err) {
  err << "scripts: " << message.title << ": " << message.text << "\n";
}

void CatchCliInterrupts() {
  // The empty braces leave sa_flags zero, without SA_RESTART, so a blocking system call may return
  // with EINTR instead of being resumed.
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  // A reader that goes away (scripts list | head) fails the writes instead of killing the
  // process with the library open: it ends as any command does, its files closed cleanly.
  signal(SIGPIPE, SIG_IGN);
}

bool CliInterrupted() noexcept {
  return interrupted.load();
}

void TCliOpenListener::OpenStep(const TOpenEvent& event) {
  if (EndsOpen(event.step)) failed_ = true;
  if (event.step == osOpenCancelled) {
    err_ << "scripts: stopped while waiting for " << event.file << "\n";
    return;
  }
  const TMessageId id = MessageForOpenStep(event.step);
  err_ << "scripts: " << MessageTitle(id) << ": "
       << FillPlaceholders(MessageText(id), MessageArgsFor(event)) << "\n";
}

bool TCliOpenListener::SetAsideFileWithoutDatabase(const TOpenEvent& event) {
  TellUnasked(event, msgNoDatabase);
  return false;
}

bool TCliOpenListener::SalvageDamagedFile(const TOpenEvent& event) {
  TellUnasked(event, msgSalvageDamaged);
  return false;
}

void TCliOpenListener::TellUnasked(const TOpenEvent& event, TMessageId question) {
  // A command does not decide what becomes of a damaged file: the question is the windows'.
  err_ << "scripts: " << MessageTitle(question) << ": "
       << FillPlaceholders(MessageText(question), MessageArgsFor(event))
       << " (Nothing is done here: start the Script Manager to answer.)\n";
}

void TCliOpenListener::OpenProgress(const TOpenProgress& progress) {
  // Only the report at the start of a piece of work is told: 0 of 1200 prints a line, 300 of 1200
  // does not, and a total of 0 is passed over.
  if (progress.done != 0 || progress.total == 0) return;
  std::string text = WorkText(progress.work);
  text.replace(text.find("%s"), 2, progress.file);
  err_ << "scripts: " << text << "...\n";
}

TWaitAnswer TCliOpenListener::OpenWaiting(const TOpenWait& wait) {
  // Asked before the wait is told, so that a stop does not first announce more waiting. Otherwise
  // a wait of 250 ms goes on silently and one of 400 ms is told.
  if (CliInterrupted()) return waStop;
  if (wait.waitedMs >= kTellWaitAfterMs) TellWaiting();
  return waGoOn;
}

void TCliOpenListener::TellWaiting() {
  // Opening and TCliLibrary::Waiting share this flag through the library's one listener, so a wait
  // told while opening is not told again later.
  if (toldWaiting_) return;
  toldWaiting_ = true;
  err_ << "scripts: " << what_
       << " is in use by another program; waiting until it is free (Ctrl+C stops)...\n";
  err_.flush();
}

std::optional<std::string> CliFolderOperand(const std::string& text, std::ostream& err) {
  if (NamesServer(text)) {
    err << "scripts: '" << text
        << "' names a server library, which this version cannot open: give a data folder\n";
    return std::nullopt;
  }
  // An empty path joined with a file name is relative, so it would mean the current folder.
  if (text.empty()) {
    err << "scripts: an empty name is no data folder\n";
    return std::nullopt;
  }
  return text;
}

std::optional<std::string> CliDataFolder(const TCliArguments& args, std::ostream& err) {
  // --library wins over --data-dir when both are given, and the program's own folder is asked for
  // only when neither is.
  if (const auto library = args.Value("library")) return CliFolderOperand(*library, err);
  if (const auto folder = args.Value("data-dir")) return CliFolderOperand(*folder, err);
  const std::filesystem::path folder = ScriptsDataFolder();
  if (folder.empty()) {
    err << "scripts: no data folder can be named: set ZYN_DATA_DIR or HOME, or give --data-dir\n";
    return std::nullopt;
  }
  return folder.string();
}

TCliLibrary::TCliLibrary(std::string folder, std::ostream& err)
    : folder_(std::move(folder)), err_(err), listener_("the library in " + folder_, err) {}

// open_ is true only once both files are open; an Open that failed halfway has closed its own
// file. The handle is withdrawn before closing, so that a late signal does not reach a closed
// connection, and only if it is still this library's, since another may have stored its own since.
TCliLibrary::~TCliLibrary() {
  if (session_ && open_) {
    if (activeDb.load() == session_->Db().Handle()) activeDb.store(nullptr);
    session_->Close(fiTypes);
    session_->Close(fiScripts);
  }
}

bool TCliLibrary::HasRecordFiles() const {
  std::error_code ec;
  const TStoreConfig defaults;
  // The form with an error code makes a folder that cannot be looked into count as having no
  // files, instead of throwing.
  return std::filesystem::is_regular_file(std::filesystem::path(folder_) / defaults.scriptsFile,
                                          ec);
}

TSettings TCliLibrary::Settings() const {
  return TSettings(FindSettingsFile(folder_));
}

bool TCliLibrary::Open(TLibraryNeed need) {
  std::error_code ec;
  // Refused before a session exists, so that a mistyped folder stays untouched.
  if (need == lnExisting && !HasRecordFiles()) {
    err_ << "scripts: there is no library in " << folder_ << " (no SCRIPTS.sqlite)\n";
    return false;
  }
  if (need == lnCreate) {
    std::filesystem::create_directories(folder_, ec);
    // The error code decides, not the return value, which is also false when the folder already
    // exists.
    if (ec) {
      err_ << "scripts: the data folder " << folder_ << " cannot be made: " << ec.message() << "\n";
      return false;
    }
  }
  TStoreConfig config;
  config.directory = folder_;
  config.lockRecoveryMs = kLockTryMs;
  config.transactionWaitMs = kLockTryMs;
  session_ = std::make_unique<TStoreSession>(config, listener_);
  if (!session_->Open(fiScripts)) return false;
  if (!session_->Open(fiTypes)) {
    // The destructor closes nothing while open_ is false, so the first file is closed here.
    session_->Close(fiScripts);
    return false;
  }
  open_ = true;
  // Until this point a signal only sets the flag, which OpenWaiting looks at.
  activeDb.store(session_->Db().Handle());
  return true;
}

// The operation may run many times, so it must be able to start afresh; RunCopy's piece reader
// resets its state on the first piece for this reason. Success and failures other than a held-up
// store return at once.
TStoreResult TCliLibrary::Waiting(const std::function<TStoreResult()>& operation) {
  for (;;) {
    TStoreResult result = operation();
    const bool heldUp = result.code == scBusy || result.code == scNoTransaction;
    if (!heldUp || CliInterrupted()) return result;
    listener_.TellWaiting();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Looked at again after the sleep, so that a stop during it does not start another try. The
    // result is then still the busy one, which TellFailure words as a stop.
    if (CliInterrupted()) return result;
  }
}

void TCliLibrary::TellFailure(TStoreOperation op, TFileId file, const TStoreResult& result) {
  if (CliInterrupted()) {
    err_ << "scripts: stopped\n";
    return;
  }
  const TMessageId id = MessageForFailure(op, result);
  err_ << "scripts: " << MessageTitle(id) << ": "
       << FillPlaceholders(MessageText(id), MessageArgsFor(file, result)) << "\n";
}

}  // namespace zyn
