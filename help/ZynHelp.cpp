// ZynHelp: the suite's help viewer as a program of its own, "ZynHelp ZYNHELP.HLP [topic]".
#include "help/HelpViewer.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("ZynHelp"));
  const QStringList args = QApplication::arguments();
  const QString file = args.size() > 1 ? args.at(1) : QString();
  const QString topic = args.size() > 2 ? args.at(2) : QString();
  zyn::THelpViewer viewer(file);
  viewer.ShowTopic(topic);
  return QApplication::exec();
}
