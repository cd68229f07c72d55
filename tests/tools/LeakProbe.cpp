// A program that leaks on purpose, from a slot run by the event loop, so that a test can see
// that the sanitizer build's leak suppressions still report such a leak of ours.
#include <QApplication>
#include <QTimer>

#include <cstdio>

namespace {

struct TLeakedByAnEventHandler {
  char bytes[256];
};

// Out of line, so that the report names it.
[[gnu::noinline]] void LeakFromAnEventHandler() {
  for (int k = 0; k < 16; ++k) {
    auto* leaked = new TLeakedByAnEventHandler();
    std::snprintf(leaked->bytes, sizeof leaked->bytes, "%d", k);
  }
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QTimer::singleShot(0, [] {
    LeakFromAnEventHandler();
    QCoreApplication::quit();
  });
  return QApplication::exec();
}
