// The program-wide settings layer and store configuration, and the message sink of windows.
#include "scripts/kit/WindowRuntime.h"

#include "scripts/kit/WindowServices.h"

namespace zyn {

TSettings& ProgramSettings() {
  static TSettings settings;
  return settings;
}

TStoreConfig& ProgramStoreConfig() {
  static TStoreConfig config;
  return config;
}

TMessageButton TWindowMessageSink::ShowMessage(const TMessage& message) {
  return TWindowServices::Current().ShowMessage(owner_, message);
}

void TWindowMessageSink::EndProgram() {
  TWindowServices::Current().EndProgram(EXIT_FAILURE);
}

}  // namespace zyn
