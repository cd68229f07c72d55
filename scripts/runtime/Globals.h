// The global variables the windows share (GLO:), the record buffers of SCRIPTS and TYPES, and
// the call protocol between windows: PendingRequest, LastResponse and NavRequest. They are
// touched on the UI thread only.
#pragma once
#include <cstdint>
#include <string>

#include "scripts/store/Filter.h"
#include "scripts/store/Records.h"

namespace zyn {

// PendingRequest values.
enum TRequest : std::uint8_t {
  NoRequest = 0,
  InsertRecord = 1,
  ChangeRecord = 2,
  DeleteRecord = 3,
  SelectRecord = 4,
};

// LastResponse values.
enum TResponse : std::uint8_t {
  NoResponse = 0,
  RequestCompleted = 1,
  RequestCancelled = 2,
};

// NavRequest values: the toolbar's row-moving commands, carried from the toolbar to a form.
enum TNavRequest : std::uint16_t {
  NoNavRequest = 0,
  NavLastPage = 2004,
  NavFirstPage = 2005,
  NavNextPage = 2006,
  NavPriorPage = 2007,
  NavNextRecord = 2008,
  NavPriorRecord = 2009,
};

// Widths of the string globals, in characters.
inline constexpr std::size_t kGloSearchTextWidth = 50;
inline constexpr std::size_t kGloImportTextWidth = 32000;
inline constexpr std::size_t kGloSavedPathWidth = 255;

struct TGlobals {
  std::string NAME;         // GLO:NAME, 32
  std::string DESCRIPTION;  // GLO:DESCRIPTION, 60
  std::int32_t REVISION = 0;
  std::int32_t DATE = 0;
  std::string SearchText;  // GLO:SearchText, 50
  std::string ImportText;  // GLO:ImportText, 32000
  std::string SavedPath;   // GLO:SavedPath, 255

  std::uint8_t PendingRequest = NoRequest;
  std::uint8_t LastResponse = NoResponse;
  std::uint16_t NavRequest = NoNavRequest;

  TScriptsRecord SCR;  // the SCRIPTS record buffer
  TTypesRecord TYP;    // the TYPES record buffer: holds the last type chosen

  // Program start: strings blank, buffers cleared, protocol slots 0.
  void Reset() { *this = TGlobals{}; }
};

// The one copy for the whole program, on the UI thread only (checked in debug builds).
[[nodiscard]] TGlobals& Globals() noexcept;

// The called window's start: takes PendingRequest and clears both slots.
[[nodiscard]] TRequest TakeRequest(TGlobals& g) noexcept;
// The called window's end.
void SetResponse(TGlobals& g, TResponse response) noexcept;

// Binds GLO:NAME, GLO:DESCRIPTION, GLO:REVISION and GLO:DATE (the print hand-over) to g.
void BindPrintGlobals(TFilterBindings& bindings, const TGlobals& g);
// Binds GLO:SearchText (the text search) to g.
void BindSearchText(TFilterBindings& bindings, const TGlobals& g);

// The print hand-over: copies the four key fields of row into the print globals.
void SetPrintGlobals(TGlobals& g, const TScriptsRecord& row);

// The filter texts the windows use.
inline constexpr const char* kPrintScriptFilter =
    "(SCR:Name = GLO:NAME) AND (SCR:Description = GLO:DESCRIPTION) AND (SCR:Revision = "
    "GLO:REVISION) AND (SCR:Date = GLO:DATE)";
inline constexpr const char* kSearchTextFilter =
    "INSTRING(CLIP(UPPER(GLO:SearchText)), UPPER(SCR:Source), 1, 1)";

}  // namespace zyn
