// The commands that write the library: add, update and delete.
#include "scripts/cli/CliCommands.h"
#include "scripts/cli/CliImport.h"
#include "scripts/cli/CliOutput.h"
#include "scripts/runtime/Dates.h"
#include "scripts/runtime/EntryRefusals.h"
#include "scripts/runtime/Revisions.h"
#include "scripts/store/Collation.h"
#include "scripts/store/StoreSession.h"

#include <charconv>

namespace zyn {

namespace {

// The options that name a script's name and revision: add sets them, update changes them.
struct TFieldOptions {
  const char* name;
  const char* revision;
};
constexpr TFieldOptions kAddFields{"name", "revision"};
// In update the operand and --revision pick the script to change, so the new values need option
// names of their own.
constexpr TFieldOptions kUpdateFields{"new-name", "new-revision"};

// yyyy-mm-dd, the form programs write; std::nullopt for any other text or no such date.
std::optional<std::int32_t> ParseIsoDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  TCivilDate date;
  // Reads one part at a fixed place and accepts it only when the conversion uses its whole length.
  // In "2024-03-05" the parts start at 0, 5 and 8; a month written "1x" stops after the 1 and is
  // refused.
  const auto number = [&](std::size_t at, std::size_t length, int& value) {
    const char* end = text.data() + at + length;
    const auto [stop, ec] = std::from_chars(text.data() + at, end, value);
    return ec == std::errc() && stop == end;
  };
  if (!number(0, 4, date.year) || !number(5, 2, date.month) || !number(8, 2, date.day))
    return std::nullopt;
  return DayNumber(date);
}

// value into field when it fits its width: a longer text is refused, never cut unseen.
bool TakeText(const std::string& value, std::size_t width, const char* what, std::string& field,
              std::ostream& err) {
  // FitField serves as the test: if fitting alters the value, it was too long. The field is
  // assigned only after that, so a refusal leaves it as it was.
  if (FitField(value, width) != value) {
    err << "scripts: the " << what << " holds more than " << width << " characters: \"" << value
        << "\"\n";
    return false;
  }
  field = value;
  return true;
}

// Type and extension from --type and --extension: a type of the library, named as its key
// compares; a blank type takes both away.
bool TakeType(const TCliArguments& args, TCliLibrary& library, TScriptsRecord& script,
              std::ostream& err) {
  // Without --type the record keeps the type and extension it has, and --extension alone is
  // refused because it only narrows the choice within a type.
  if (!args.Has("type")) {
    if (!args.Has("extension")) return true;
    err << "scripts: --extension chooses among the extensions of a --type\n";
    return false;
  }
  const std::string type = *args.Value("type");
  if (ClipText(type).empty()) {
    script.Script_Type.clear();
    script.Extension.clear();
    return true;
  }
  std::optional<std::vector<TTypesRecord>> types = TypesNamed(library, type);
  // The read failure has already been told by TypesNamed, so no message is added here.
  if (!types) return false;
  if (const auto extension = args.Value("extension")) {
    // Narrows the rows to the wanted extension. Exactly one row must remain for the type to be
    // taken: none is an unknown type or pair, and several are ambiguous.
    std::erase_if(
        *types, [&](const TTypesRecord& t) { return KeyFold(t.Extension) != KeyFold(*extension); });
  }
  if (types->empty()) {
    err << "scripts: there is no script type \"" << type << "\"";
    if (const auto extension = args.Value("extension")) err << " with extension " << *extension;
    err << " ('scripts types' lists them)\n";
    return false;
  }
  // With rows for extensions "a" and "b" under one type and no --extension, the choice would be
  // arbitrary, so both are listed and the user is asked to name one.
  if (types->size() > 1) {
    err << "scripts: the script type \"" << type << "\" has more than one extension (";
    for (std::size_t i = 0; i < types->size(); ++i)
      err << (i == 0 ? "" : ", ") << FieldText((*types)[i].Extension);
    err << "): --extension chooses one\n";
    return false;
  }
  // The values come from the library's own row and not from the command line, so the script gets
  // the type's stored spelling even if it was typed in another case.
  script.Script_Type = types->front().Script_Type;
  script.Extension = types->front().Extension;
  return true;
}

// Every field the options give, checked as the script form checks its entries.
bool TakeFields(const TCliArguments& args, const TFieldOptions& options, TCliLibrary& library,
                TScriptsRecord& script, std::ostream& err) {
  // Each option that is absent leaves its field alone, which lets add start from an empty record
  // and update from the stored one. On a refusal earlier fields may already be changed, so callers
  // must drop the record and not write it.
  if (const auto name = args.Value(options.name);
      name && !TakeText(*name, kNameWidth, "name", script.Name, err))
    return false;
  if (const auto description = args.Value("description");
      description &&
      !TakeText(*description, kDescriptionWidth, "description", script.Description, err))
    return false;
  if (const auto text = args.Value(options.revision)) {
    const std::optional<std::int32_t> revision = RevisionOption(*text, err);
    if (!revision) return false;
    script.Revision = *revision;
  }
  if (const auto text = args.Value("date")) {
    // The fixed ISO form is tried first and the form ParseDate reads second; the date is refused
    // only when both fail.
    std::optional<std::int32_t> date = ParseIsoDate(*text);
    if (!date) date = ParseDate(*text);
    if (!date) {
      TMessage refusal = InvalidDateMessage(*text);
      refusal.text += " Here also as YYYY-MM-DD.";
      TellMessage(refusal, err);
      return false;
    }
    script.Date = *date;
  }
  // The type comes last because it is the only field that has to read the library; mistakes in the
  // others are found without that.
  return TakeType(args, library, script, err);
}

// With --yes the question about a binary source is answered beforehand, so that add and update can
// run unattended.
TBinaryAnswer BinaryAnswer(const TCliArguments& args) {
  return args.Has("yes") ? baImport : baAsk;
}

}  // namespace

int RunAdd(const TCliArguments& args, TCliLibrary& library, const TCliStreams& io) {
  const std::optional<std::string> name = args.Value("name");
  // A missing name and one of blanks only are treated alike, as a wrong use of the command, before
  // anything is read.
  if (!name || ClipText(*name).empty()) {
    io.err << "scripts: add needs the script's name: --name NAME\n";
    return kCliUsage;
  }
  TScriptsRecord script;
  // The fields are checked before the source is read, so the user is not asked about a file for a
  // script that would be refused anyway.
  if (!TakeFields(args, kAddFields, library, script, io.err)) return kCliRefused;
  const std::optional<std::string> source =
      ImportSourceText(args.operands.front(), BinaryAnswer(args), io.in, io.err);
  if (!source) return kCliRefused;
  script.Source = *source;
  const TStoreResult added = library.Waiting([&] { return library.Session().AddScript(script); });
  if (!added) {
    library.TellFailure(opInsert, fiScripts, added);
    return kCliRefused;
  }
  return kCliDone;
}

int RunUpdate(const TCliArguments& args, TCliLibrary& library, const TCliStreams& io) {
  // These are the options that count as a change. --extension is not among them, since it has a
  // meaning only together with --type, and --revision only selects the script.
  const char* changes[] = {"new-name", "new-revision", "date", "description", "type", "source"};
  if (std::none_of(std::begin(changes), std::end(changes),
                   [&](const char* option) { return args.Has(option); })) {
    io.err << "scripts: update needs a field to change (--new-name, --new-revision, --date, "
              "--description, --type or --source)\n";
    return kCliUsage;
  }
  if (const auto name = args.Value("new-name"); name && ClipText(*name).empty()) {
    io.err << "scripts: a script's name cannot be blank\n";
    return kCliRefused;
  }
  // The whole stored record is the starting point, so what no option names is written back as it
  // was read.
  std::optional<TScriptsRecord> script = FindScript(args, library, io.err);
  if (!script) return kCliRefused;
  // Changes are made to the copy in memory; a refusal here or at the source below returns before
  // UpdateScript, and the library stays untouched.
  if (!TakeFields(args, kUpdateFields, library, *script, io.err)) return kCliRefused;
  if (const auto file = args.Value("source")) {
    const std::optional<std::string> source =
        ImportSourceText(*file, BinaryAnswer(args), io.in, io.err);
    if (!source) return kCliRefused;
    script->Source = *source;
  }
  // The version read with the record makes a change another program made meanwhile fail
  // instead of being overwritten.
  const TStoreResult updated =
      library.Waiting([&] { return library.Session().UpdateScript(*script); });
  if (!updated) {
    library.TellFailure(opUpdate, fiScripts, updated);
    return kCliRefused;
  }
  return kCliDone;
}

int RunDelete(const TCliArguments& args, TCliLibrary& library, const TCliStreams& io) {
  const std::optional<TScriptsRecord> script = FindScript(args, library, io.err);
  if (!script) return kCliRefused;
  if (!args.Has("yes")) {
    // The question names the revision as well, because several scripts may share the name and
    // FindScript takes the first when no --revision is given.
    const std::string question = "scripts: delete \"" + FieldText(script->Name) + "\", revision " +
                                 GroupedRevision(script->Revision) + "?";
    // Without a yes nothing is deleted and the command ends as refused, so a calling program does
    // not mistake it for a deletion.
    if (!AskOnTerminal(question, io.err)) {
      io.err << "scripts: nothing was deleted (--yes deletes without asking)\n";
      return kCliRefused;
    }
  }
  const TStoreResult deleted =
      library.Waiting([&] { return library.Session().DeleteScript(*script); });
  if (!deleted) {
    library.TellFailure(opDelete, fiScripts, deleted);
    return kCliRefused;
  }
  return kCliDone;
}

}  // namespace zyn
