// The stored key-table text: a text is refused with the line at fault, or it is written back
// to a text that reads as the same tables, and writing that again changes nothing.
#include "editor/engine/CommandTableText.h"
#include "editor/engine/ZynExceptions.h"
#include "fuzz/FuzzCheck.h"

using namespace zyn;
using zyn::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  const std::string_view text = zyn::fuzz::AsText(data, size);
  TZynStoredTableList list;
  try {
    list = ParseTableList(text, "Fuzz");
  } catch (const ECmdProcessorError& e) {
    Check(std::string_view(e.what()).starts_with("Fuzz, line "), "a refusal names its line", text,
          e.what());
    return 0;
  }
  const std::string written = FormatTableList(list);
  TZynStoredTableList again;
  try {
    again = ParseTableList(written, "Written");
  } catch (const ECmdProcessorError& e) {
    Check(false, "the written tables parse", text, std::string(e.what()) + " in " + written);
  }
  Check(again == list, "the written tables are the same tables", text, written);
  Check(FormatTableList(again) == written, "writing is stable", text, written);
  return 0;
}
