// The script list that shrinks, key by key, to the scripts whose name holds what is typed.
#pragma once

#include "scripts/windows/ScriptListWindow.h"

class QTabWidget;

namespace zyn {

class TNameLocator;

// Procedure LocateScript: started from the frame without a request; ends with response 2.
// The list in name order narrowed by the name locator, the row buttons, one tab with the
// locator's panel, Close, Help and a hint.
class TLocateScript final : public TScriptListWindow {
  Q_OBJECT
public:
  explicit TLocateScript(QWidget* parent = nullptr);
  ~TLocateScript() override;
  TLocateScript(const TLocateScript&) = delete;
  TLocateScript& operator=(const TLocateScript&) = delete;
  TLocateScript(TLocateScript&&) = delete;
  TLocateScript& operator=(TLocateScript&&) = delete;

  [[nodiscard]] TNameLocator& Locator() const { return *locator_; }
  [[nodiscard]] QTabWidget* Tabs() const { return tabs_; }

private:
  TNameLocator* locator_ = nullptr;
  QTabWidget* tabs_ = nullptr;
};

}  // namespace zyn
