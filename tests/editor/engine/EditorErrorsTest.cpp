// Tests of the editor's error messages and of its exception family.
#include "editor/engine/EditorErrors.h"
#include "editor/engine/ZynExceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace zyn;

namespace {

TEST(EditorErrors, EveryCodeHasItsMessage) {
  struct Case {
    std::uint32_t code;
    const char* message;
  };
  // The codes 262 and 269 lie just outside the run 263 to 268, and 0 lies far from it, so these
  // three rows pin the fallback text at both edges. 270 has a message of its own, although its
  // neighbour 269 falls back.
  const Case cases[] = {
      {263, "insufficient memory for requested operation"},
      {264, "Region is too large (> 64K)"},
      {265, "Current operation will exceed the maximum number of allowed paragraphs"},
      {266, "Cannot join paragraphs. New paragraph size exceeds maximum paragraph size"},
      {267, "Current operation will exceed the maximum editor text size"},
      {268, "Current operation will exceed the maximum paragraph size"},
      {0, "Unknown Error condition"},
      {262, "Unknown Error condition"},
      {269, "Unknown Error condition"},
      {270,
       "The document's encoding (shown in the status bar) has no form for a character of this "
       "text, so the text was not put in. A document saved as UTF-8 takes every character."},
  };
  for (const Case& c : cases) {
    // Puts the code into the output of a failed check; without it a failure in the loop would not
    // tell which row it came from.
    SCOPED_TRACE(c.code);
    EXPECT_EQ(EditorErrorMessage(c.code), c.message);
  }
}

TEST(ZynExceptions, EachClassHasItsParentAndMessage) {
  struct Case {
    const char* name;
    // A function rather than a stored exception object, because a throw uses the static type of
    // its operand: throwing through a reference to the base would slice the object and lose the
    // class under test.
    std::function<void()> raise;
    // Receives the exception as caught by reference, so its dynamic type is intact and the
    // dynamic_cast in a row can find the intermediate class.
    std::function<bool(const EZynException&)> isParent;
    const char* message;
    // Expected ErrorCode(): the 266 handed to EEditorError comes back, while the classes raised
    // without a code report 0.
    std::int32_t code;
  };
  const Case cases[] = {
      {"EEditorError", [] { throw EEditorError(266); },
       nullptr,  // being caught as EZynException shows the parent
       "Cannot join paragraphs. New paragraph size exceeds maximum paragraph size", 266},
      {"EInvalidLineOrPara", [] { throw EInvalidLineOrPara(); },
       [](const EZynException& e) { return dynamic_cast<const EEditorError*>(&e) != nullptr; },
       "Invalid line or paragraph index", 0},
      {"EInvalidLineOrCol", [] { throw EInvalidLineOrCol(); },
       [](const EZynException& e) { return dynamic_cast<const EEditorError*>(&e) != nullptr; },
       "Invalid line or column", 0},
      {"EInvalidFixedFont", [] { throw EInvalidFixedFont(); },
       [](const EZynException& e) { return dynamic_cast<const EFixedFontError*>(&e) != nullptr; },
       "Invalid font assignment. Font must be a fixed font", 0},
      {"EInvalidFontParam", [] { throw EInvalidFontParam(); },
       [](const EZynException& e) { return dynamic_cast<const EFixedFontError*>(&e) != nullptr; },
       "Invalid font assignemnt. Font must be a TFont or TZynFixedFont", 0},
      {"ENoTimersAvailable", [] { throw ENoTimersAvailable(); },
       nullptr,  // being caught as EZynException shows the parent
       "No Window's timers are available", 0},
      {"ENoControllerAssigned", [] { throw ENoControllerAssigned(); },
       [](const EZynException& e) { return dynamic_cast<const EControllerError*>(&e) != nullptr; },
       "No Controller assigned", 0},
      {"EDuplicateCommand", [] { throw EDuplicateCommand(); },
       [](const EZynException& e) {
         return dynamic_cast<const ECmdProcessorError*>(&e) != nullptr;
       },
       "Duplicate command found while adding a new command to the table", 0},
      {"ETableNotFound", [] { throw ETableNotFound(); },
       [](const EZynException& e) {
         return dynamic_cast<const ECmdProcessorError*>(&e) != nullptr;
       },
       "Command table not found or command table index out of range", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.raise();
      // Reached only when raise() returns normally. It records a failure without leaving the test,
      // so the later rows still run. An exception outside the EZynException family is not caught
      // here and ends the loop.
      ADD_FAILURE() << "nothing raised";
    } catch (const EZynException& e) {
      // A row with nullptr holds an empty function, which tests as false; calling it would throw
      // std::bad_function_call.
      if (c.isParent) {
        EXPECT_TRUE(c.isParent(e));
      }
      // Compares characters; EXPECT_EQ on two C strings would compare their addresses.
      EXPECT_STREQ(e.what(), c.message);
      EXPECT_EQ(e.ErrorCode(), c.code);
    }
  }
  // The platform's exception class is the root: the applications catch std::exception.
  EXPECT_THROW(throw EControllerError(), std::runtime_error);
}

}  // namespace
