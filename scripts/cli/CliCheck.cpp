// The command check: both record files checked whole, damaged keys rebuilt as the windows
// rebuild them, and every record's checksum read.
#include "scripts/cli/CliCommands.h"
#include "scripts/cli/CliOutput.h"
#include "scripts/cli/CliPages.h"
#include "scripts/store/RecordViews.h"

namespace zyn {

namespace {

// Checks one file whole and rebuilds its keys when they are what is damaged; false when
// damage is left.
bool CheckFileWhole(TCliLibrary& library, TFileId file, std::ostream& out) {
  const char* label = FileLabel(file);
  std::string problem;
  // Two answers come back: checked says whether the check could be carried out, problem what it
  // found. A failed result is told as a read failure, while a success with text in problem means a
  // damaged file. Waiting may run the lambda several times while the store is busy.
  const TStoreResult checked =
      library.Waiting([&] { return library.Session().CheckFile(file, problem); });
  if (!checked) {
    library.TellFailure(opRead, file, checked);
    return false;
  }
  if (problem.empty()) {
    out << label << ": the file is whole\n";
    return true;
  }
  out << label << ": damaged (" << problem << ")\n";
  // Rebuilding writes to the file, so one that can only be read ends here and counts as not whole.
  if (!library.Session().CanWrite(file)) {
    out << label << ": the file can only be read, so its keys are not rebuilt\n";
    return false;
  }
  out << label << ": rebuilding its keys (a copy of the file as it was is kept beside it)\n";
  const TStoreResult rebuilt = library.Waiting([&] { return library.Session().RebuildKeys(file); });
  if (rebuilt) {
    out << label << ": the keys were rebuilt; the file is whole again\n";
    return true;
  }
  // Damage the rebuild cannot mend gets its own advice; other failures are told as a failed
  // update.
  if (rebuilt.code == scDamaged) {
    out << label << ": " << rebuilt.errorText
        << "; the records themselves are damaged: the Script Manager offers to save what can "
           "be read at its next start\n";
    return false;
  }
  library.TellFailure(opUpdate, file, rebuilt);
  return false;
}

// Reads every record and counts those whose checksum does not match; names the scripts.
template <class TView, class Name>
bool CountDamaged(TCliLibrary& library, TFileId file, TView& view, Name name, std::ostream& out) {
  std::int64_t records = 0;
  std::int64_t damaged = 0;
  const TStoreResult walked = WalkPages(
      library, [&] { return view.FirstPage(kCliPageRows); },
      [&](const auto& last) { return view.PageAfter(last, kCliPageRows); },
      [&](const auto& row) {
        ++records;
        if (row.Damaged) {
          ++damaged;
          out << FileLabel(file) << ": damaged record: " << name(row) << "\n";
        }
        // True after a damaged row too, so that the walk goes on to the later ones.
        return true;
      });
  // A walk that broke off prints no totals, since they would cover only the records reached.
  if (!walked) {
    library.TellFailure(opRead, file, walked);
    return false;
  }
  out << FileLabel(file) << ": " << Counted(records, "record", "records") << ", " << damaged
      << " damaged\n";
  return damaged == 0;
}

}  // namespace

int RunCheck(const TCliArguments&, TCliLibrary& library, const TCliStreams& io) {
  bool whole = CheckFileWhole(library, fiScripts, io.out);
  // The call stands left of && so that it runs even when whole is already false; the other way
  // round, damage in the scripts file would leave the types unchecked. The record counts below
  // keep the same order.
  whole = CheckFileWhole(library, fiTypes, io.out) && whole;
  TScriptView scripts(library.Session(), soScriptName);
  scripts.SetSourceHeader(1);
  whole = CountDamaged(
              library, fiScripts, scripts,
              [](const TScriptsRecord& r) { return FieldText(r.Name); }, io.out) &&
          whole;
  TTypeView types(library.Session());
  whole = CountDamaged(
              library, fiTypes, types,
              [](const TTypesRecord& r) {
                return FieldText(r.Script_Type) + " " + FieldText(r.Extension);
              },
              io.out) &&
          whole;
  // Rebuilt keys count as whole, so such a run can still end with kCliDone; one damaged record is
  // enough for kCliRefused.
  return whole ? kCliDone : kCliRefused;
}

}  // namespace zyn
