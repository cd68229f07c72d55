// scripts: the Script Manager, keeper of the script library.
#include "common/DataFiles.h"
#include "common/ProgramOptions.h"
#include "scripts/cli/Cli.h"
#include "scripts/cli/CliArguments.h"
#include "scripts/runtime/DataFolder.h"
#include "scripts/windows/Application.h"
#include "translations/Translations.h"

#include <iostream>

namespace {

zyn::TProgramUsage Usage() {
  zyn::TProgramUsage usage;
  usage.name = "scripts";
  usage.summary = "The Zyn Script Manager: keeps a library of source scripts and their types.";
  const std::filesystem::path folder = zyn::ScriptsDataFolder();
  usage.details =
      "The record files SCRIPTS.sqlite and TYPES.sqlite and the settings file SCRIPTS.INI are\n"
      "kept in the data folder: $ZYN_DATA_DIR; else ~/ZynScripts where that folder exists;\n"
      "else $XDG_DATA_HOME/zyn-scripts, that is ~/.local/share/zyn-scripts (now: " +
      (folder.empty() ? std::string("unknown") : folder.string()) + ").\n\n" +
      zyn::FileLines({{"Help pages:   ", zyn::DataFileLocation("help/zynhelp")},
                      {"License text: ", zyn::DataFileLocation("SCRIPT.LIC")}}) +
      "\n"
      "With a command it works on the library from the shell and opens no window\n"
      "(scripts [OPTION]... COMMAND [ARGUMENT]...; 'scripts COMMAND --help' shows its options):\n" +
      zyn::CliCommandsSummary();
  usage.maxOperands = 0;
  usage.toolkitOptions = true;
  return usage;
}

}  // namespace

int main(int argc, char** argv) {
  // A command needs no display: it runs before any part of the toolkit is started.
  if (zyn::IsCliCommandLine(argc, argv))
    return zyn::RunCliCommand(argc, argv, std::cin, std::cout, std::cerr);
  if (const auto code = zyn::HandleProgramOptions(argc, argv, Usage(), std::cout, std::cerr))
    return *code;
  if (const auto failure = zyn::EnterDataFolder(zyn::ScriptsDataFolder())) {
    std::cerr << "scripts: " << *failure << "\n";
    return 1;
  }
  zyn::TScriptsApplication app(argc, argv);
  // The windows speak the language of the user's locale where a catalogue has it.
  const zyn::TTranslations translations;
  // Lets the desktop match the windows to the menu entry and its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("net.zynsuite.ScriptManager"));
  return zyn::RunScriptManager();
}
