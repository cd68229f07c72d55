// The library a command works on: a store session on the record files of a data folder, whose
// opening steps and waits are told on standard error instead of in windows.
#pragma once

#include "scripts/cli/CliArguments.h"
#include "scripts/runtime/MessageTable.h"
#include "scripts/runtime/Settings.h"
#include "scripts/store/StoreSession.h"

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace zyn {

// Exit codes of the commands.
inline constexpr int kCliDone = 0;
inline constexpr int kCliRefused = 1;  // not found, refused or failed: a message says why
inline constexpr int kCliUsage = 2;

// A message of the program's on err: "scripts: Title: text".
void TellMessage(const TMessage& message, std::ostream& err);

// Ctrl+C (and SIGTERM) while a command runs: the statement under way is stopped, a wait ends,
// and the command ends with kCliRefused after closing the files cleanly.
void CatchCliInterrupts();
[[nodiscard]] bool CliInterrupted() noexcept;

// Tells the opening steps on err: every step's message of the table, a long piece of work once
// as it starts, and a wait for another program's lock once; waits for as long as it takes,
// until Ctrl+C. A file that holds no database or is damaged beyond its keys is left as it is:
// the windows ask about those.
class TCliOpenListener final : public TOpenListener {
public:
  // what: the words for what is opened, in the notice of a wait ("the library in /data").
  TCliOpenListener(std::string what, std::ostream& err) : what_(std::move(what)), err_(err) {}
  void OpenStep(const TOpenEvent& event) override;
  void OpenProgress(const TOpenProgress& progress) override;
  TWaitAnswer OpenWaiting(const TOpenWait& wait) override;
  bool SetAsideFileWithoutDatabase(const TOpenEvent& event) override;
  bool SalvageDamagedFile(const TOpenEvent& event) override;
  // Once a run: the library is busy and the command waits.
  void TellWaiting();
  [[nodiscard]] bool Failed() const noexcept { return failed_; }

private:
  void TellUnasked(const TOpenEvent& event, TMessageId question);

  std::string what_;
  std::ostream& err_;
  bool toldWaiting_ = false;
  bool failed_ = false;
};

// Where the library of a command is: --data-dir or --library, else the program's data folder.
// Empty with the reason told on err when it names none (a server's address, for now).
[[nodiscard]] std::optional<std::string> CliDataFolder(const TCliArguments& args,
                                                       std::ostream& err);
// The same for a folder given as an operand (copy FROM TO).
[[nodiscard]] std::optional<std::string> CliFolderOperand(const std::string& text,
                                                          std::ostream& err);

enum TLibraryNeed : std::uint8_t {
  lnExisting,  // a folder without record files is refused: nothing is made there
  lnCreate,    // the folder and its files are made when they are missing
};

class TCliLibrary {
public:
  TCliLibrary(std::string folder, std::ostream& err);
  ~TCliLibrary();
  TCliLibrary(const TCliLibrary&) = delete;
  TCliLibrary& operator=(const TCliLibrary&) = delete;
  TCliLibrary(TCliLibrary&&) = delete;
  TCliLibrary& operator=(TCliLibrary&&) = delete;

  // Opens both record files; false after a message on err.
  [[nodiscard]] bool Open(TLibraryNeed need);
  [[nodiscard]] TStoreSession& Session() { return *session_; }
  [[nodiscard]] const std::string& Folder() const noexcept { return folder_; }
  // SCRIPTS.INI of the data folder.
  [[nodiscard]] TSettings Settings() const;
  [[nodiscard]] bool HasRecordFiles() const;

  // Runs an operation of the store until it is not held up by another program: a busy file
  // or a transaction that could not start is tried again after telling once that the command
  // waits. Ctrl+C ends the wait with the last result.
  TStoreResult Waiting(const std::function<TStoreResult()>& operation);
  // Tells a failure of the store on err, as the windows' message for it words it.
  void TellFailure(TStoreOperation op, TFileId file, const TStoreResult& result);

private:
  std::string folder_;
  std::ostream& err_;
  TCliOpenListener listener_;
  std::unique_ptr<TStoreSession> session_;
  bool open_ = false;
};

}  // namespace zyn
