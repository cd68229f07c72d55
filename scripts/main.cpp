// scripts: the Script Manager, keeper of the script library.
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("scripts");
  QMainWindow frame;
  frame.setWindowTitle("Zyn Script Manager 2.0");
  frame.setCentralWidget(new QMdiArea(&frame));
  frame.resize(800, 600);
  frame.show();
  return QApplication::exec();
}
