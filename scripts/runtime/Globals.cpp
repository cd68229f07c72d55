// The program's global variables and the call protocol.
#include "scripts/runtime/Globals.h"

#include <cassert>
#include <thread>

namespace zyn {

TGlobals& Globals() noexcept {
  static TGlobals globals;
#ifndef NDEBUG
  // The globals belong to the thread that touched them first (the UI thread): a worker that
  // reads or writes them races the windows.
  static const std::thread::id owner = std::this_thread::get_id();
  assert(std::this_thread::get_id() == owner && "Globals() is touched on the UI thread only");
#endif
  return globals;
}

// Clearing the request means a second call gets NoRequest; clearing the response means a window
// that ends without SetResponse leaves NoResponse.
TRequest TakeRequest(TGlobals& g) noexcept {
  const auto request = static_cast<TRequest>(g.PendingRequest);
  g.PendingRequest = NoRequest;
  g.LastResponse = NoResponse;
  return request;
}

void SetResponse(TGlobals& g, TResponse response) noexcept {
  g.LastResponse = response;
}

// The lambdas hold g by reference and read it when called, so later changes are seen and g must
// outlive the bindings.
void BindPrintGlobals(TFilterBindings& bindings, const TGlobals& g) {
  bindings.Bind("GLO:NAME", [&g] { return TFilterValue::Text(g.NAME); });
  bindings.Bind("GLO:DESCRIPTION", [&g] { return TFilterValue::Text(g.DESCRIPTION); });
  bindings.Bind("GLO:REVISION", [&g] { return TFilterValue::Number(g.REVISION); });
  bindings.Bind("GLO:DATE", [&g] { return TFilterValue::Number(g.DATE); });
}

void BindSearchText(TFilterBindings& bindings, const TGlobals& g) {
  bindings.Bind("GLO:SearchText", [&g] { return TFilterValue::Text(g.SearchText); });
}

void SetPrintGlobals(TGlobals& g, const TScriptsRecord& row) {
  g.NAME = row.Name;
  g.DESCRIPTION = row.Description;
  g.REVISION = row.Revision;
  g.DATE = row.Date;
}

}  // namespace zyn
