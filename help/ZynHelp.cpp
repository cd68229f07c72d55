// ZynHelp: the suite's help viewer as a program of its own, "ZynHelp ZYNHELP.HLP [topic]".
#include "common/DataFiles.h"
#include "common/ProgramOptions.h"
#include "help/HelpViewer.h"
#include "translations/Translations.h"

#include <QApplication>
#include <QStringList>

#include <iostream>

int main(int argc, char** argv) {
  zyn::TProgramUsage usage;
  usage.name = "ZynHelp";
  usage.operands = "[HELPFILE [TOPIC]]";
  usage.summary =
      "Shows the suite's help: ZYNHELP.HLP (the Script Manager's, the default) or ZYNED.HLP\n"
      "(the editor's), on the page of a topic such as ~Update_Forms.";
  usage.details = "Help pages: " + zyn::DataFileLocation("help") + "\n";
  usage.maxOperands = 2;
  usage.toolkitOptions = true;
  if (const auto code = zyn::HandleProgramOptions(argc, argv, usage, std::cout, std::cerr))
    return *code;
  QApplication app(argc, argv);
  // The viewer speaks the language of the user's locale where a catalogue has it.
  const zyn::TTranslations translations;
  QApplication::setApplicationName(QStringLiteral("ZynHelp"));
  const QStringList args = QApplication::arguments();
  const QString file = args.size() > 1 ? args.at(1) : QString();
  const QString topic = args.size() > 2 ? args.at(2) : QString();
  zyn::THelpViewer viewer(file);
  viewer.ShowTopic(topic);
  return QApplication::exec();
}
