// Helpers for the tests of the script lists that read their rows on a worker: waiting for a
// refill to end, and a picture of the page.
#pragma once

#include "scripts/kit/BrowseList.h"
#include "scripts/windows/ScriptList.h"
#include "scripts/windows/ScriptListWindow.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <string>

namespace zyn::test {

// Lets the list's refill end and its rows arrive (at most a few seconds).
inline bool WaitForRows(const TScriptList& scripts, int ms = 20000) {
  const bool done = QTest::qWaitFor([&] { return !scripts.Refilling(); }, ms);
  QApplication::processEvents();
  return done;
}

// "alpha [beta] gamma": the page's names with the highlighted one in brackets.
inline std::string PageOf(const TScriptList& scripts) {
  std::string out;
  const TScriptsModel* model = scripts.Model();
  for (int i = 0; i < static_cast<int>(model->Rows().size()); ++i) {
    if (i > 0) out += ' ';
    const std::string name(ClipText(model->Rows()[static_cast<std::size_t>(i)].Name));
    out += i == model->Highlight() ? "[" + name + "]" : name;
  }
  return out;
}

inline QPushButton* ButtonOf(QWidget* window, const char* text) {
  for (QPushButton* b : window->findChildren<QPushButton*>())
    if (b->text() == QString::fromUtf8(text) && b->isVisible()) return b;
  return nullptr;
}

}  // namespace zyn::test
