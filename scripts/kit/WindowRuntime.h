// What the windows share of the runtime: the settings file, where the record files live,
// and the bridge that shows the store's messages and ends the program after a fatal one.
#pragma once

#include "scripts/runtime/MessageTable.h"
#include "scripts/runtime/Settings.h"
#include "scripts/store/StoreSession.h"

class QWidget;

namespace zyn {

// The settings layer of the program (SCRIPTS.INI in the working directory).
[[nodiscard]] TSettings& ProgramSettings();
// Where every window's store session finds the record files.
[[nodiscard]] TStoreConfig& ProgramStoreConfig();

// Shows messages of the table over a window through the window services; after a fatal
// message it ends the program.
class TWindowMessageSink final : public TMessageSink {
public:
  explicit TWindowMessageSink(QWidget* owner) : owner_(owner) {}
  TMessageButton ShowMessage(const TMessage& message) override;
  void EndProgram() override;

private:
  QWidget* owner_;
};

}  // namespace zyn
