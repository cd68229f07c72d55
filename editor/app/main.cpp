// ZynEdit: the suite's multiple-document text editor.
#include "common/DataFiles.h"
#include "common/ProgramOptions.h"
#include "editor/app/RecoveryFolder.h"
#include "editor/app/ZynApplication.h"
#include "editor/app/ZynMain.h"
#include "editor/app/ZynSettings.h"
#include "editor/widget/QtFixedFamilies.h"
#include "translations/Translations.h"

#include <QIcon>

#include <iostream>

namespace {

zyn::TProgramUsage Usage() {
  zyn::TProgramUsage usage;
  usage.name = "ZynEdit";
  usage.operands = "[FILE]...";
  usage.summary = "The Zyn Ascii Editor: edits plain-text files, each in a window of its own.";
  usage.details =
      "Every file named is opened; give -- before names that begin with \"-\".\n" +
      zyn::FileLines({{"Key tables: ", zyn::DataFileLocation("KeyTables.txt")},
                      {"Desktop key tables: ", zyn::DataFileLocation("DesktopKeyTables.txt")},
                      {"Settings: ", zyn::ZynEditSettingsPath()},
                      {"Recovery files: ", zyn::ZynStateFolderPath()},
                      {"Help pages: ", zyn::DataFileLocation("help/zyned")}});
  usage.toolkitOptions = true;
  return usage;
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto code = zyn::HandleProgramOptions(argc, argv, Usage(), std::cout, std::cerr))
    return *code;
  zyn::TZynApplication app(argc, argv);
  // The windows speak the language of the user's locale where a catalogue has it.
  const zyn::TTranslations translations;
  // Lets the desktop match the windows to the menu entry and its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("net.zynsuite.ZynEdit"));
  // The installed theme's icon; run from the build tree, the pictures built into the program.
  QIcon icon = QIcon::fromTheme(QStringLiteral("net.zynsuite.ZynEdit"));
  if (icon.isNull()) {
    for (const char* size : {"16", "32", "48", "256"})
      icon.addFile(QStringLiteral(":/icons/%1/net.zynsuite.ZynEdit.png").arg(QLatin1String(size)));
  }
  QApplication::setWindowIcon(icon);
  zyn::LoadQtFixedFontFamilies();
  // The application object has taken its own options off the command line; the names left
  // are read as bytes.
  zyn::TMainForm mainForm(zyn::CommandLineOperands(argc, argv));
  mainForm.UseSettingsFile(zyn::ZynEditSettingsPath());
  mainForm.show();
  mainForm.UseStateFolder(zyn::ZynStateFolderPath());
  return QApplication::exec();
}
