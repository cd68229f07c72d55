// ZynEdit: the suite's multiple-document text editor.
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("ZynEdit");
  QMainWindow frame;
  frame.setWindowTitle("Zyn Ascii Editor");
  frame.setCentralWidget(new QMdiArea(&frame));
  frame.resize(800, 600);
  frame.show();
  return QApplication::exec();
}
