// scripts: the Script Manager, keeper of the script library.
#include "scripts/windows/Application.h"

int main(int argc, char** argv) {
  zyn::TScriptsApplication app(argc, argv);
  return zyn::RunScriptManager();
}
