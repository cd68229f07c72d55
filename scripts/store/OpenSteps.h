// What happened at the steps of opening a record file or a text-line file. The store says
// only what happened and to which file; the windows choose the words, show them and decide
// whether the program can go on.
#pragma once
#include <cstdint>
#include <string>

namespace zyn {

enum TOpenStep : std::uint8_t {
  osCreateFailed,    // a missing file could not be created: the open failed
  osKeysDamaged,     // the keys were found damaged; they are rebuilt next
  osKeysNotRebuilt,  // the damaged keys could not be rebuilt: the open failed
  osWriteDenied,     // write access was refused: the file is opened for reading only
  osOpenFailed,      // any other failure: the open failed
};

// True for the steps after which the open has failed.
[[nodiscard]] constexpr bool EndsOpen(TOpenStep step) noexcept {
  return step == osCreateFailed || step == osKeysNotRebuilt || step == osOpenFailed;
}

struct TOpenEvent {
  TOpenStep step = osOpenFailed;
  std::string file;       // the file's name for messages ("Scripts", "IMPORT")
  std::string errorText;  // the engine's words; empty when it gave none
};

// Told each step as it happens, before the store goes on (so that a step that takes time,
// such as a key rebuild, follows its notice). A failing step is the last one of an open.
class TOpenListener {
public:
  virtual ~TOpenListener() = default;
  virtual void OpenStep(const TOpenEvent& event) = 0;
};

}  // namespace zyn
