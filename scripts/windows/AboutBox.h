// The About window of the Script Manager.
#pragma once

#include "scripts/kit/ProcedureWindow.h"

#include <QString>

class QPushButton;

namespace zyn {

// Where the About window's web-address button leads: the setting [Preferences] WebAddress of
// SCRIPTS.INI.
inline constexpr const char* kWebAddressSection = "Preferences";
inline constexpr const char* kWebAddressKey = "WebAddress";
// The address shown until one is set: a reserved example domain that leads nowhere real.
inline constexpr const char* kPlaceholderWebAddress = "https://www.example.com/zyn-suite";

// The web address of the settings file, or the placeholder when none is set.
[[nodiscard]] QString MakerWebAddress();
// True for an address the button may hand on: http or https, with no blank, control
// character or quote that could make it more than the one argument of the command line.
[[nodiscard]] bool IsWebAddress(const QString& address);

// Title, picture, version, the maker's notice and rights, "OK" (the default button) and a
// button captioned with the web address, which starts "URLGO.EXE <address>". The window
// keeps no position; several may be open at once.
class TAboutBox : public TProcedureWindow {
  Q_OBJECT
public:
  explicit TAboutBox(QWidget* parent = nullptr);

  [[nodiscard]] QPushButton* OkButton() const { return ok_; }
  [[nodiscard]] QPushButton* WebButton() const { return web_; }

private:
  void OpenWebAddress();

  QPushButton* ok_ = nullptr;
  QPushButton* web_ = nullptr;
  QString address_;
};

}  // namespace zyn
