// The commands that read the library: list, show, search, types and export.
#include "scripts/cli/CliCommands.h"
#include "scripts/cli/CliOutput.h"
#include "scripts/cli/CliPages.h"
#include "scripts/runtime/EntryRefusals.h"
#include "scripts/runtime/Globals.h"
#include "scripts/runtime/ImportExportMessages.h"
#include "scripts/runtime/Revisions.h"
#include "scripts/runtime/ScratchFolder.h"
#include "scripts/runtime/ScriptExport.h"
#include "scripts/store/Collation.h"
#include "scripts/store/RecordChecksum.h"
#include "scripts/store/RecordViews.h"

#include <filesystem>

namespace zyn {

namespace {

TLineEnds ExportLineEnds(TCliLibrary& library) {
  return ExportLineEndsFrom(library.Settings().Get(kPreferencesSection, kExportLineEndsKey));
}

// A row of a page as it is handed on: its source checked too, so that one whose bytes were
// damaged on the disk is printed as damaged and never as sound text.
TScriptsRecord Checked(const TScriptsRecord& row) {
  // The walk hands its rows out as const, so the check works on a copy of the row.
  TScriptsRecord checked = row;
  (void)CheckSource(checked);
  return checked;
}

}  // namespace

// An empty result means the refusal is already on err, so callers stop without a message of their
// own.
std::optional<std::int32_t> RevisionOption(const std::string& text, std::ostream& err) {
  const std::optional<std::int32_t> revision = ParseRevision(text);
  if (!revision) TellMessage(InvalidRevisionMessage(text), err);
  return revision;
}

// Finds the one script the command line names, in two steps: a walk by name that yields only a row
// id, then a fetch of the whole record. Each empty result has already been explained on err. A
// damaged record is refused here too, so show, export, update and delete all stop before they use
// one.
std::optional<TScriptsRecord> FindScript(const TCliArguments& args, TCliLibrary& library,
                                         std::ostream& err) {
  const std::string& name = args.operands.front();
  std::optional<std::int32_t> revision;
  if (const auto text = args.Value("revision")) {
    // The revision is parsed before the view is opened, so a mistyped one is refused without
    // reading the library.
    revision = RevisionOption(*text, err);
    if (!revision) return std::nullopt;
  }
  TScriptView view(library.Session(), soScriptName);
  // The rows only say where the script is; it is read whole once found.
  view.SetSourceHeader(1);
  // Names are compared in folded form on both sides, so that equality here means the same as for
  // the key the view is ordered by.
  const std::string wanted = KeyFold(name);
  // Zero stands for not found; the visitor replaces it with the id of the matching row.
  TRowId found = 0;
  const TStoreResult walked = WalkPages(
      library, [&] { return FromAnchor(view.Locate(name, kCliPageRows)); },
      [&](const TScriptsRecord& last) { return view.PageAfter(last, kCliPageRows); },
      [&](const TScriptsRecord& row) {
        // Equal names stand together in name order and the walk starts at the first of them, so
        // the first other name proves that no match follows.
        if (KeyFold(row.Name) != wanted) return false;
        // Several scripts may share a name. If revision 2 is wanted and the rows are revisions 1
        // and 2, the first row returns true to go on and the second sets found and ends the walk.
        // Without --revision the first row of the name is taken.
        if (revision && row.Revision != *revision) return true;
        found = row.Id;
        return false;
      });
  // A read failure must be told apart from a missing script, since found is zero in both cases.
  if (!walked) {
    library.TellFailure(opRead, fiScripts, walked);
    return std::nullopt;
  }
  if (found == 0) {
    err << "scripts: there is no script named \"" << name << "\"";
    if (revision) err << " with revision " << GroupedRevision(*revision);
    err << "\n";
    return std::nullopt;
  }
  TScriptsRecord script;
  const TStoreResult read =
      library.Waiting([&] { return library.Session().FetchScript(found, script); });
  if (!read) {
    library.TellFailure(opRead, fiScripts, read);
    return std::nullopt;
  }
  // Tested only after the fetch, because the rows of the walk carried just the start of the source
  // and this record is the one handed to the caller.
  if (script.Damaged) {
    err << "scripts: the record of \"" << FieldText(script.Name)
        << "\" is damaged: its bytes were changed on the disk, so it is not what was written "
           "('scripts check' looks at the whole library)\n";
    return std::nullopt;
  }
  return script;
}

// Collects the rows of one type name, one for each of its extensions. An empty vector means the
// library has no such type, while std::nullopt means that reading failed and the user was told;
// callers must keep the two apart.
std::optional<std::vector<TTypesRecord>> TypesNamed(TCliLibrary& library, const std::string& name) {
  std::vector<TTypesRecord> types;
  TTypeView view(library.Session());
  const std::string wanted = KeyFold(name);
  const TStoreResult walked = WalkPages(
      library, [&] { return FromAnchor(view.Locate(name, kCliPageRows)); },
      [&](const TTypesRecord& last) { return view.PageAfter(last, kCliPageRows); },
      [&](const TTypesRecord& row) {
        if (KeyFold(row.Script_Type) != wanted) return false;
        types.push_back(row);
        return true;
      });
  if (!walked) {
    library.TellFailure(opRead, fiTypes, walked);
    return std::nullopt;
  }
  return types;
}

int RunList(const TCliArguments& args, TCliLibrary& library, const TCliStreams& io) {
  // Name order is the default, and --order name only confirms it.
  TScriptOrder order = soScriptName;
  if (const auto text = args.Value("order")) {
    if (*text == "type") {
      order = soType;
    } else if (*text != "name") {
      io.err << "scripts: unknown order '" << *text << "' (name or type)\n";
      return kCliUsage;
    }
  }
  const std::string prefix = args.Value("name-prefix").value_or("");
  const std::string type = args.Value("type").value_or("");
  TScriptView view(library.Session(), order);
  // The text and the rows of a program's table hold no source; JSON holds every field.
  if (args.format != cfJson) view.SetSourceHeader(1);
  // The filter text refers to these names, and the lambdas read type and prefix by reference, so
  // both strings must outlive the walk.
  TFilterBindings bindings;
  bindings.Bind("CLI:Type", [&type] { return TFilterValue::Text(type); });
  bindings.Bind("CLI:NamePrefix", [&prefix] { return TFilterValue::Text(UpperText(prefix)); });
  std::string filter;
  // Both sides are put in upper case, so that the case typed after --type does not matter. Only
  // option names reach the filter text; the user's value goes in through the binding and cannot
  // break the expression.
  if (args.Has("type")) filter = "UPPER(SCR:Script_Type) = UPPER(CLI:Type)";
  // In name order the scripts of a prefix stand together: the walk starts at the first and
  // ends after the last, so no filter is needed.
  const bool prefixFilter = order == soType && !prefix.empty();
  // In type order the names of a prefix are scattered among the types, so stopping at the first
  // other name would lose rows, and a filter has to pick them out. INSTRING giving 1 means that
  // the prefix stands at the very start: "ab" is at 1 in "ABC" but at 2 in "CAB".
  if (prefixFilter) {
    filter += filter.empty() ? "" : " AND ";
    filter += "INSTRING(CLI:NamePrefix, UPPER(SCR:Name), 1, 1) = 1";
  }
  if (!filter.empty()) {
    if (const TStoreResult set = view.SetFilter(filter, &bindings); !set) {
      library.TellFailure(opRead, fiScripts, set);
      return kCliRefused;
    }
  }
  const std::string wantedPrefix = KeyFold(prefix);
  TRecordWriter writer(args.format, io.out, io.outIsTerminal);
  const TStoreResult walked = WalkPages(
      library,
      [&] {
        // Only name order can jump to the prefix; any other list begins at the view's first row.
        return order == soScriptName && !prefix.empty()
                   ? FromAnchor(view.Locate(prefix, kCliPageRows))
                   : view.FirstPage(kCliPageRows);
      },
      [&](const TScriptsRecord& last) { return view.PageAfter(last, kCliPageRows); },
      [&](const TScriptsRecord& row) {
        // In name order this ends the walk at the first name past the prefix. With the filter set
        // the test is skipped, as the view already yields matching rows only.
        if (!prefixFilter && !KeyFold(row.Name).starts_with(wantedPrefix)) return false;
        return writer.Script(Checked(row), soWithSource);
      });
  if (!walked) {
    library.TellFailure(opRead, fiScripts, walked);
    return kCliRefused;
  }
  return kCliDone;
}

int RunShow(const TCliArguments& args, TCliLibrary& library, const TCliStreams& io) {
  const std::optional<TScriptsRecord> script = FindScript(args, library, io.err);
  if (!script) return kCliRefused;
  if (args.format == cfText) {
    // The plain form is the source alone, in the same bytes an export writes, so the output can be
    // redirected to a file. The other formats print the record as a row or an object.
    io.out << ExportBytes(script->Source, ExportLineEnds(library));
  } else {
    (void)TRecordWriter(args.format, io.out, false).Script(*script, soWithSource);
  }
  return kCliDone;
}

int RunSearch(const TCliArguments& args, TCliLibrary& library, const TCliStreams& io) {
  const std::string& phrase = args.operands.front();
  // A phrase that changes when fitted to the variable's width is refused; searching for its cut
  // form would find scripts that do not hold the whole phrase.
  if (FitField(phrase, kGloSearchTextWidth) != phrase) {
    io.err << "scripts: a search phrase holds at most " << kGloSearchTextWidth << " characters\n";
    return kCliRefused;
  }
  // The search window's own filter over a copy of its variable.
  TGlobals globals;
  globals.SearchText = phrase;
  TFilterBindings bindings;
  BindSearchText(bindings, globals);
  TScriptView view(library.Session(), soScriptName);
  // An empty phrase is found in every source, as in the window: no filter is needed.
  if (!ClipText(phrase).empty()) {
    if (const TStoreResult set = view.SetFilter(kSearchTextFilter, &bindings); !set) {
      library.TellFailure(opRead, fiScripts, set);
      return kCliRefused;
    }
  }
  TRecordWriter writer(args.format, io.out, io.outIsTerminal);
  std::int64_t found = 0;
  const TStoreResult walked = WalkPages(
      library, [&] { return view.FirstPage(kCliPageRows); },
      [&](const TScriptsRecord& last) { return view.PageAfter(last, kCliPageRows); },
      [&](const TScriptsRecord& row) {
        // Counted before writing, so a pipe that closes at the first match still leaves found at 1
        // and the command does not report an empty search.
        ++found;
        return writer.Script(Checked(row), soWithSource);
      });
  if (!walked) {
    library.TellFailure(opRead, fiScripts, walked);
    return kCliRefused;
  }
  // No match is a refusal with its message on err, so a calling program can tell it by the exit
  // code while standard output stays empty.
  if (found == 0) {
    io.err << "scripts: no script's source holds \"" << FieldText(phrase) << "\"\n";
    return kCliRefused;
  }
  return kCliDone;
}

int RunTypes(const TCliArguments& args, TCliLibrary& library, const TCliStreams& io) {
  TTypeView view(library.Session());
  TRecordWriter writer(args.format, io.out, io.outIsTerminal);
  const TStoreResult walked = WalkPages(
      library, [&] { return view.FirstPage(kCliPageRows); },
      [&](const TTypesRecord& last) { return view.PageAfter(last, kCliPageRows); },
      [&](const TTypesRecord& row) { return writer.Type(row); });
  if (!walked) {
    library.TellFailure(opRead, fiTypes, walked);
    return kCliRefused;
  }
  return kCliDone;
}

int RunExport(const TCliArguments& args, TCliLibrary& library, const TCliStreams& io) {
  const std::optional<TScriptsRecord> script = FindScript(args, library, io.err);
  if (!script) return kCliRefused;
  const TLineEnds ends = ExportLineEnds(library);
  // There are three destinations: "-" writes the bytes to standard output, a path writes that
  // file, and no option writes into the library's folder under a name the export chooses.
  const std::optional<std::string> output = args.Value("output");
  if (output && *output == "-") {
    io.out << ExportBytes(script->Source, ends);
    return kCliDone;
  }
  const TScratchPlace scratch = ProgramScratchFolder().Place();
  TExportResult result;
  std::string folder = library.Folder();
  if (output) {
    const std::filesystem::path target(*output);
    // A bare file name has no parent, so the current folder stands in for it: "out/a.txt" gives
    // folder "out" and "a.txt" gives ".".
    folder = target.has_parent_path() ? target.parent_path().string() : std::string(".");
    result = ExportScriptSourceAs(*script, {scratch.folder, scratch.error, folder},
                                  target.filename().string(), library.Folder(), ends);
  } else {
    result = ExportScriptSource(*script, {scratch.folder, scratch.error, folder}, ends);
  }
  if (result.status != esExported) {
    TellMessage(ExportFailedMessage(script->Name, result), io.err);
    return kCliRefused;
  }
  // The path is built from the name the export reports, as without --output the caller has no
  // other way to learn it. It is the only line on standard output, ready for another program to
  // take.
  io.out << (std::filesystem::path(folder) / result.fileName).string() << "\n";
  return kCliDone;
}

}  // namespace zyn
