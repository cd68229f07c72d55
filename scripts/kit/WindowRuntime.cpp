// The program-wide settings layer and store configuration, and how windows show the table's
// messages.
#include "scripts/kit/WindowRuntime.h"

#include "scripts/kit/WindowServices.h"

#include <cstdlib>

namespace zyn {

TSettings& ProgramSettings() {
  static TSettings settings;
  return settings;
}

TStoreConfig& ProgramStoreConfig() {
  static TStoreConfig config;
  return config;
}

TMessageButton ShowTableMessage(QWidget* owner, TMessageId id, const TMessageArgs& args) {
  const TMessage message = ComposeMessage(id, args);
  TWindowServices& services = TWindowServices::Current();
  const TMessageButton answer = services.ShowMessage(owner, message);
  if (message.fatal) services.EndProgram(EXIT_FAILURE);
  return answer;
}

void TWindowOpenListener::OpenStep(const TOpenEvent& event) {
  ShowTableMessage(owner_, MessageForOpenStep(event.step), MessageArgsFor(event));
}

}  // namespace zyn
