// The moves the opening of a record file may make between its states.
#include "scripts/store/OpenStates.h"

#include <gtest/gtest.h>

namespace {

using namespace zyn;

// Checks the rule in two ways: chosen moves against a table of expected answers, then a sweep over
// the states by number. The sweep leans on the order of the enum: a step placed after stOpened
// would not be tested as a starting point.
TEST(OpenStates, EachStepHandsOnLooksAgainOrEndsAndNothingLeavesTheEnds) {
  struct Case {
    const char* name;
    TOpenState from;
    TOpenState to;
    // Holds for this direction only: stRebuildKeys to stOpenProbe is allowed, while stOpenProbe to
    // stRebuildKeys is refused.
    bool allowed;
  };
  const Case cases[] = {
      {"folder checked -> look", stCheckFolder, stOpenProbe, true},
      {"folder checked -> opened", stCheckFolder, stOpened, false},
      {"missing file created -> look again", stOpenProbe, stOpenProbe, true},
      {"look -> cut short", stOpenProbe, stReadCutShort, true},
      {"look -> rebuild, passing the steps between", stOpenProbe, stRebuildKeys, false},
      {"keys rebuilt -> look again", stRebuildKeys, stOpenProbe, true},
      {"keys -> convert", stRebuildKeys, stConvertLayout, true},
      {"keys -> back to the folder", stRebuildKeys, stCheckFolder, false},
      {"newer -> refuse", stReadNewer, stRefuseFile, true},
      {"newer -> failed", stReadNewer, stFailed, false},
      {"refuse -> look again", stRefuseFile, stOpenProbe, false},
      {"write access -> check whole", stAskWriteAccess, stCheckWhole, true},
      {"check whole -> failed", stCheckWhole, stFailed, true},
      {"other tools -> opened", stNoteOtherTools, stOpened, true},
      {"other tools -> look again", stNoteOtherTools, stOpenProbe, false},
      {"opened -> look again", stOpened, stOpenProbe, false},
      {"failed -> opened", stFailed, stOpened, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(OpenTransitionAllowed(c.from, c.to), c.allowed);
  }
  // Every step but the ends can fail or hand on: none is a dead end.
  for (int s = stCheckFolder; s < stOpened; ++s) {
    // The loop counts in ints, so a failure shows the state's number, not its name.
    SCOPED_TRACE(s);
    bool somewhere = false;
    // A move to itself does not count: stOpenProbe may repeat, but with no other move the opening
    // could never get past it. Moves to stOpened or stFailed do count.
    for (int t = stCheckFolder; t <= stFailed; ++t)
      somewhere = somewhere || (t != s && OpenTransitionAllowed(static_cast<TOpenState>(s),
                                                                static_cast<TOpenState>(t)));
    EXPECT_TRUE(somewhere);
  }
}

}  // namespace
