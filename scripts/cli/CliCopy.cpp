// The command copy: every script and type of one library written into another in one
// transaction, then counted and checked against what was read.
#include "scripts/cli/CliCommands.h"
#include "scripts/cli/CliOutput.h"
#include "scripts/cli/CliPages.h"
#include "scripts/store/RecordChecksum.h"
#include "scripts/store/RecordViews.h"

#include <filesystem>

namespace zyn {

namespace {

// Scripts read from the source at once: a piece of the one transaction on the target.
constexpr std::size_t kCopyPieceRows = 500;

// What a set of records holds, in any order: their count and the sum of their checksums, so
// that the records copied can be told apart from those a target held before.
struct TLibraryDigest {
  std::int64_t scripts = 0;
  std::int64_t types = 0;
  std::uint64_t scriptSum = 0;
  std::uint64_t typeSum = 0;

  // Records with a field wider than its width (written so by another tool).
  std::int64_t cutScripts = 0;
  std::int64_t cutTypes = 0;

  void Add(TScriptsRecord script) {
    // The fields as the target holds them: every write cuts them to their widths.
    const TScriptsRecord before = script;
    script.FitFields();
    cutScripts += script.Name != before.Name || script.Description != before.Description ||
                  script.Script_Type != before.Script_Type ||
                  script.Extension != before.Extension || script.Source != before.Source;
    ++scripts;
    scriptSum += static_cast<std::uint64_t>(ScriptChecksum(script, BytesChecksum(script.Source)));
  }
  void Add(TTypesRecord type) {
    const TTypesRecord before = type;
    type.FitFields();
    cutTypes += type.Script_Type != before.Script_Type || type.Extension != before.Extension;
    ++types;
    typeSum += static_cast<std::uint64_t>(TypeChecksum(type));
  }
};

// Reads every record of a library whole into digest; a damaged record is refused, since what
// it holds is not what was written.
bool DigestOf(TCliLibrary& library, TLibraryDigest& digest, std::vector<TTypesRecord>* types,
              std::ostream& err) {
  TTypeView typeView(library.Session());
  bool damaged = false;
  TStoreResult walked = WalkPages(
      library, [&] { return typeView.FirstPage(kCliPageRows); },
      [&](const TTypesRecord& last) { return typeView.PageAfter(last, kCliPageRows); },
      [&](const TTypesRecord& row) {
        damaged = damaged || row.Damaged;
        digest.Add(row);
        if (types != nullptr) types->push_back(row);
        return true;
      });
  if (!walked) {
    library.TellFailure(opRead, fiTypes, walked);
    return false;
  }
  TScriptView scriptView(library.Session(), soScriptName);
  walked = WalkPages(
      library, [&] { return scriptView.FirstPage(kCliPageRows); },
      [&](const TScriptsRecord& last) { return scriptView.PageAfter(last, kCliPageRows); },
      [&](const TScriptsRecord& row) {
        damaged = damaged || row.Damaged;
        digest.Add(row);
        return true;
      });
  if (!walked) {
    library.TellFailure(opRead, fiScripts, walked);
    return false;
  }
  if (damaged) {
    err << "scripts: the library in " << library.Folder()
        << " holds damaged records ('scripts check' names them); nothing was copied\n";
    return false;
  }
  return true;
}

}  // namespace

int RunCopy(const TCliArguments& args, const TCliStreams& io) {
  const std::optional<std::string> from = CliFolderOperand(args.operands[0], io.err);
  const std::optional<std::string> to = CliFolderOperand(args.operands[1], io.err);
  if (!from || !to) return kCliRefused;
  std::error_code ec;
  if (std::filesystem::equivalent(*from, *to, ec)) {
    io.err << "scripts: FROM and TO are the same folder\n";
    return kCliRefused;
  }
  TCliLibrary source(*from, io.err);
  if (!source.Open(lnExisting)) return kCliRefused;
  TCliLibrary target(*to, io.err);
  if (!target.Open(lnCreate)) return kCliRefused;

  TLibraryDigest before;
  if (!DigestOf(target, before, nullptr, io.err)) return kCliRefused;
  if ((before.scripts != 0 || before.types != 0) && !args.Has("append")) {
    io.err << "scripts: the library in " << *to << " already holds "
           << Counted(before.scripts, "script", "scripts") << " and "
           << Counted(before.types, "type", "types")
           << "; nothing was copied (--append copies beside them)\n";
    return kCliRefused;
  }
  std::vector<TTypesRecord> types;
  TLibraryDigest read;
  if (!DigestOf(source, read, &types, io.err)) return kCliRefused;

  // The scripts come from the source a piece at a time while the target's transaction is open;
  // a transaction started again reads them from the first again.
  TScriptView view(source.Session(), soScriptName);
  std::optional<TScriptsRecord> last;
  bool atEnd = false;
  TLibraryDigest copied;
  const TStoreSession::TScriptPieces nextPiece = [&](std::vector<TScriptsRecord>& piece,
                                                     bool first) {
    if (first) {
      last.reset();
      atEnd = false;
      copied = TLibraryDigest{};
    }
    if (atEnd || CliInterrupted())
      return CliInterrupted() ? TStoreResult::Failure(scError, "stopped") : TStoreResult::Success();
    TPage<TScriptsRecord> page;
    const TStoreResult got = source.Waiting([&] {
      page = last ? view.PageAfter(*last, kCopyPieceRows) : view.FirstPage(kCopyPieceRows);
      return page.result;
    });
    if (!got) return got;
    atEnd = page.atEnd || page.rows.empty();
    if (!page.rows.empty()) last = page.rows.back();
    for (TScriptsRecord& row : page.rows) {
      // A page checks each row's fields; its source is checked here, where it is handed on,
      // so that a damaged source never arrives in the copy with a checksum that calls it sound.
      if (row.Damaged || !CheckSource(row))
        return TStoreResult::Failure(scDamaged, "a record of the source is damaged");
      copied.Add(row);
    }
    piece = std::move(page.rows);
    return TStoreResult::Success();
  };
  const TStoreResult added =
      target.Waiting([&] { return target.Session().AddLibrary(types, nextPiece); });
  if (!added) {
    target.TellFailure(opInsert, fiScripts, added);
    io.err << "scripts: nothing was copied\n";
    return kCliRefused;
  }

  // What the target holds now, less what it held before, must be what was read.
  TLibraryDigest after;
  if (!DigestOf(target, after, nullptr, io.err)) return kCliRefused;
  const bool same = after.scripts - before.scripts == copied.scripts &&
                    after.types - before.types == read.types &&
                    after.scriptSum - before.scriptSum == copied.scriptSum &&
                    after.typeSum - before.typeSum == read.typeSum;
  if (!same) {
    io.err << "scripts: the copy in " << *to << " does not hold what was read from " << *from
           << ": " << after.scripts - before.scripts << " of " << copied.scripts << " scripts and "
           << after.types - before.types << " of " << read.types
           << " types arrived, or their checksums differ\n";
    return kCliRefused;
  }
  if (const std::int64_t cut = copied.cutScripts + read.cutTypes; cut > 0) {
    io.err << "scripts: " << cut
           << " records held fields wider than their widths (another program wrote them so); "
              "the copies hold them cut to their widths, as every write of the program cuts "
              "them\n";
  }
  io.out << "Copied " << Counted(copied.scripts, "script", "scripts") << " and "
         << Counted(read.types, "type", "types") << " from " << *from << " to " << *to
         << "; counts and checksums agree\n";
  return kCliDone;
}

}  // namespace zyn
