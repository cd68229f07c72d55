// List layout strings: every string the parser accepts is written back to a string that reads
// as the same layout, and writing that again changes nothing.
#include "fuzz/FuzzCheck.h"
#include "scripts/runtime/ListLayout.h"

using namespace zyn;
using zyn::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  const std::string_view text = zyn::fuzz::AsText(data, size);
  std::string error;
  const auto layout = ParseListLayout(text, &error);
  if (!layout) {
    Check(!error.empty(), "a refused layout says why", text);
    return 0;
  }
  Check(!layout->columns.empty(), "an accepted layout has columns", text);
  const std::string written = FormatListLayout(*layout);
  const auto again = ParseListLayout(written, &error);
  Check(again.has_value(), "the written layout parses", text, written);
  Check(*again == *layout, "the written layout is the same layout", text, written);
  Check(FormatListLayout(*again) == written, "writing is stable", text, written);
  // A stored layout with the designed pictures applies; with other ones the designed stays.
  Check(ApplyStoredLayout(*layout, written) == *layout, "a layout applies over itself", text);
  return 0;
}
