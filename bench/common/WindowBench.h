// What the benchmarks of the Script Manager's windows share: their figures, their checks, and
// a scratch data folder with the desktop services quietened, offscreen.
#pragma once

#include "scripts/kit/WindowRuntime.h"
#include "scripts/kit/WindowServices.h"
#include "scripts/store/StoreSession.h"

#include <QDir>
#include <QtGlobal>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace benchwin {

class TQuietListener final : public zyn::TOpenListener {
public:
  void OpenStep(const zyn::TOpenEvent& event) override {
    std::fprintf(stderr, "open step %d on %s: %s\n", static_cast<int>(event.step),
                 event.file.c_str(), event.errorText.c_str());
  }
};

inline void Metric(std::string_view name, double value, const char* unit) {
  std::printf("%.*s %.3f %s\n", static_cast<int>(name.size()), name.data(), value, unit);
  std::fflush(stdout);
}

inline void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "check failed: %s\n", what);
    std::exit(3);
  }
}

inline double Ms(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// Before the QApplication: windows are drawn offscreen unless a platform is named.
inline void UseOffscreenUnlessNamed() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

// A fresh folder below the working directory for the record files and settings, made the
// working directory; messages go to standard error, no program or help is started.
inline std::filesystem::path MakeScratchWorld(const char* folder) {
  const std::filesystem::path dir = std::filesystem::current_path() / folder;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  QDir::setCurrent(QString::fromStdString(dir.string()));
  zyn::ProgramStoreConfig().directory = dir.string();
  zyn::ProgramSettings() = zyn::TSettings{};
  zyn::TWindowServices& services = zyn::TWindowServices::Current();
  services.ShowMessage = [](QWidget*, const zyn::TMessage& m) {
    std::fprintf(stderr, "message: %s: %s\n", m.title.c_str(), m.text.c_str());
    return m.defaultButton;
  };
  services.StartCommandLine = [](std::string_view) { return false; };
  services.ShowHelp = [](const QString&, const QString&) {};
  return dir;
}

}  // namespace benchwin
