// Marked texts of the layers without Qt: the translator the program sets, and the numbered
// places a translation may order as its language needs.
#include "common/Translate.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

namespace zyn {
namespace {

// Covers the two steps that turn a marked text into one for display: putting values into numbered
// places, and sending a text with its context through a translator that can be exchanged. The
// translator is a setting that lasts beyond the call, so the test that sets one also takes it away
// again.
TEST(FillNumbered, PutsEachValueInItsPlaceInAnyOrder) {
  struct Case {
    const char* name;
    const char* text;
    std::initializer_list<std::string_view> values;
    const char* filled;
  };
  // Filled values are not scanned for places: \"%1 %2\" with the values \"%2\" and \"b\" gives
  // \"%2 b\", whereas replacing one number after the other would give \"b b\".
  const Case cases[] = {
      {"in order", "Could not read %1: %2", {"a.txt", "gone"}, "Could not read a.txt: gone"},
      {"turned round", "%2 - %1", {"first", "second"}, "second - first"},
      {"one place twice", "%1 and %1", {"x"}, "x and x"},
      {"a value is not searched again", "%1 %2", {"%2", "b"}, "%2 b"},
      {"a place without a value stays", "%1 %3", {"a"}, "a %3"},
      {"a lone percent and a percent sign", "100% of %1%", {"x"}, "100% of x%"},
      {"no places", "Nothing was imported.", {}, "Nothing was imported."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FillNumbered(c.text, c.values), c.filled);
  }
}

std::string Shout(const char* context, const char* text) {
  return std::string(context) + ":" + text + "!";
}

TEST(Translate, GoesThroughTheTranslatorSetAndIsTheTextWithoutOne) {
  EXPECT_EQ(Translate("MessageTable", ZYN_TRANSLATE_NOOP("MessageTable", "Confirm Delete")),
            "Confirm Delete");
  // Shout joins both its arguments, so the result proves that the context reaches the translator
  // along with the text.
  SetTranslator(&Shout);
  EXPECT_EQ(Translate("MessageTable", "Confirm Delete"), "MessageTable:Confirm Delete!");
  // Null brings back the plain text, and keeps Shout from altering texts in tests that run later
  // in the same process.
  SetTranslator(nullptr);
  EXPECT_EQ(Translate("MessageTable", "Confirm Delete"), "Confirm Delete");
}

}  // namespace
}  // namespace zyn
