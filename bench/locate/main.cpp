// Times the windows that narrow the library, driven offscreen on the store benchmark's
// 100,000 scripts: a locator key to its refilled first page (worst key of a six-key word),
// a text search to its first page shown, and every page of that search (1 % of the scripts)
// walked with the toolbar, and the same for a phrase of two characters that the text index
// cannot narrow (its pages read on the list's worker). Prints "metric value unit" lines.
// Usage: bench_locate [scripts] (default 100000).
#include "scripts/windows/Main.h"
#include "bench/common/GeneratedLibrary.h"
#include "bench/common/WindowBench.h"
#include "scripts/kit/BrowseList.h"
#include "scripts/kit/ToolbarCommands.h"
#include "scripts/runtime/Globals.h"
#include "scripts/store/RecordViews.h"
#include "scripts/windows/GetText.h"
#include "scripts/windows/LocateScript.h"
#include "scripts/windows/ScriptList.h"
#include "scripts/windows/SearchForText.h"

#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

namespace {

using namespace zyn;
using namespace benchwin;
using Clock = std::chrono::steady_clock;

// Runs the event loop until the list's refill has shown its page (woken by the list itself, not
// by polling); the time since start.
double UntilRefilled(const TScriptList& scripts, Clock::time_point start) {
  if (scripts.Refilling()) {
    QEventLoop loop;
    QObject::connect(&scripts, &TScriptList::RefillingChanged, &loop, [&](bool refilling) {
      if (!refilling) loop.quit();
    });
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
  }
  Check(!scripts.Refilling(), "the refill ends");
  QApplication::processEvents();
  return Ms(Clock::now() - start);
}

TProcedureWindow* Open(TMain& frame, const char* procedure) {
  frame.StartProcedure(QString::fromLatin1(procedure));
  TProcedureWindow* window = frame.ActiveProcedure();
  Check(window != nullptr && window->isVisible(), "the window is shown");
  return window;
}

}  // namespace

int main(int argc, char** argv) {
  UseOffscreenUnlessNamed();
  const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
  QApplication app(argc, argv);
  const std::filesystem::path dir = MakeScratchWorld("bench-locate-data");

  int withPhrase = 0;
  {
    TQuietListener listener;
    TStoreSession loader(ProgramStoreConfig(), listener);
    Check(loader.Open(fiScripts) && loader.Open(fiTypes), "open for loading");
    benchlib::TGeneratedLibrary library;
    Check(benchlib::LoadLibrary(loader, count, library), "load");
    withPhrase = library.withPhrase;
  }
  Metric("locate.scripts", count, "rows");

  TMain frame;
  frame.resize(1200, 900);
  frame.show();
  frame.Start();
  QApplication::processEvents();

  // Locator keys: a word whose prefixes narrow from every script to about 1 %, and one that
  // stops matching at its first key, so that each later key reads the whole name index.
  auto* locate = dynamic_cast<TLocateScript*>(Open(frame, "LocateScript"));
  Check(locate != nullptr, "LocateScript");
  (void)UntilRefilled(locate->Scripts(), Clock::now());
  QWidget* view = locate->List()->View();
  double worstKey = 0;
  for (const char* word : {"ipt42", "zcript"}) {
    double worst = 0;
    for (const char* c = word; *c != '\0'; ++c) {
      const auto start = Clock::now();
      QTest::keyClick(view, *c);
      const double ms = UntilRefilled(locate->Scripts(), start);
      if (std::getenv("ZYN_BENCH_DETAIL") != nullptr)
        std::fprintf(stderr, "key %c %.3f ms\n", *c, ms);
      worst = std::max(worst, ms);
    }
    Metric(std::string("locate.key_ms.") + word, worst, "ms");
    worstKey = std::max(worstKey, worst);
    for (const char* c = word; *c != '\0'; ++c) QTest::keyClick(view, Qt::Key_Backspace);
    (void)UntilRefilled(locate->Scripts(), Clock::now());
  }
  Metric("locate.key_ms", worstKey, "ms");
  Metric("locate.page_rows", static_cast<double>(locate->Scripts().Model()->PageRows()), "rows");
  locate->EndWith(RequestCancelled);
  QApplication::processEvents();

  // The text search: "&Search" pressed in GET_Text to the first page shown, then the toolbar's
  // page down until the last page.
  auto* search = dynamic_cast<TSearchForText*>(Open(frame, "SearchForText"));
  Check(search != nullptr, "SearchForText");
  // Maximized, as for a long walk through the pages.
  search->window()->activateWindow();
  if (QWidget* sub = search->parentWidget()) sub->showMaximized();
  QApplication::processEvents();
  (void)UntilRefilled(search->Scripts(), Clock::now());
  Metric("locate.search_page_rows", static_cast<double>(search->Scripts().Model()->PageRows()),
         "rows");
  double firstPage = 0;
  double allPages = 0;
  double firstRow = 0;
  double walkPages = 0;
  double walkUnpainted = 0;
  constexpr int kRuns = 3;
  for (int run = 0; run < kRuns; ++run) {
    search->EnterSearchText();
    QApplication::processEvents();
    TGetText* ask = search->PhraseWindow();
    Check(ask != nullptr, "GET_Text");
    ask->Entry()->setText(QString::fromLatin1(benchlib::kFoundPhrase));
    const auto start = Clock::now();
    ask->SearchButton()->click();
    {
      // The first rows found replace the unfiltered page.
      QEventLoop loop;
      QObject::connect(search->Scripts().Model(), &QAbstractItemModel::modelReset, &loop,
                       &QEventLoop::quit);
      QTimer::singleShot(60000, &loop, &QEventLoop::quit);
      loop.exec();
    }
    firstRow += Ms(Clock::now() - start);
    firstPage += UntilRefilled(search->Scripts(), start);
    Check(search->Scripts().Model()->Rows().size() == search->Scripts().Model()->PageRows(),
          "a full first page");
    // Every page to the end, as the toolbar moves it.
    std::set<TRowId> seen;
    const auto walk = Clock::now();
    for (;;) {
      for (const TScriptsRecord& row : search->Scripts().Model()->Rows()) seen.insert(row.Id);
      if (search->Scripts().Model()->AtLastRow()) break;
      frame.ForwardCommand(cmdNextPage);
      QApplication::processEvents();
    }
    const auto end = Clock::now();
    walkPages += Ms(end - walk);
    allPages += Ms(end - start);
    Check(static_cast<int>(seen.size()) == withPhrase, "every script with the phrase walked");
    Check(search->Highlighted() && search->Highlighted()->Source.size() <= 15,
          "the list shows heads");
    // The same walk again from the first page, the list's rows read and replaced without
    // being painted: what the store and the list's model cost of it.
    search->Scripts().Model()->FirstPage();
    const auto unpainted = Clock::now();
    while (search->Scripts().Model()->NextPage() && !search->Scripts().Model()->AtLastRow()) {}
    walkUnpainted += Ms(Clock::now() - unpainted);
  }
  // A phrase of two characters, "qu", found only in the scripts that hold the phrase above:
  // the text index cannot narrow it, so each page reads sources until it has its rows. The
  // pages are read on the list's worker; what the window waits for is the key itself.
  double shortFirstPage = 0;
  double shortKeyWorst = 0;
  double shortWalk = 0;
  {
    search->EnterSearchText();
    QApplication::processEvents();
    TGetText* ask = search->PhraseWindow();
    Check(ask != nullptr, "GET_Text");
    ask->Entry()->setText(QStringLiteral("qu"));
    const auto start = Clock::now();
    ask->SearchButton()->click();
    QApplication::processEvents();
    shortFirstPage = UntilRefilled(search->Scripts(), start);
    std::set<TRowId> seen;
    const auto walk = Clock::now();
    for (;;) {
      for (const TScriptsRecord& row : search->Scripts().Model()->Rows()) seen.insert(row.Id);
      if (search->Scripts().Model()->AtLastRow()) break;
      const auto key = Clock::now();
      frame.ForwardCommand(cmdNextPage);
      QApplication::processEvents();
      shortKeyWorst = std::max(shortKeyWorst, Ms(Clock::now() - key));
      (void)UntilRefilled(search->Scripts(), key);
    }
    shortWalk = Ms(Clock::now() - walk);
    Check(static_cast<int>(seen.size()) == withPhrase, "every script with \"qu\" walked");
  }
  // The same number of pages of the unfiltered list, painted as above: paging a search should
  // cost what paging every script costs.
  {
    const int pages = static_cast<int>((withPhrase + search->Scripts().Model()->PageRows() - 1) /
                                       search->Scripts().Model()->PageRows());
    search->ResetSearch();
    (void)UntilRefilled(search->Scripts(), Clock::now());
    const auto start = Clock::now();
    for (int i = 1; i < pages; ++i) {
      frame.ForwardCommand(cmdNextPage);
      QApplication::processEvents();
    }
    Metric("locate.unfiltered_same_pages_ms", Ms(Clock::now() - start), "ms");
  }
  Metric("locate.search_first_row_ms", firstRow / kRuns, "ms");
  Metric("locate.search_first_page_ms", firstPage / kRuns, "ms");
  Metric("locate.search_all_pages_ms", allPages / kRuns, "ms");
  Metric("locate.search_pages_after_first_ms", walkPages / kRuns, "ms");
  Metric("locate.search_pages_after_first_unpainted_ms", walkUnpainted / kRuns, "ms");
  Metric("locate.search_rows", withPhrase, "rows");
  Metric("locate.short_search_first_page_ms", shortFirstPage, "ms");
  Metric("locate.short_search_page_key_worst_ms", shortKeyWorst, "ms");
  Metric("locate.short_search_pages_after_first_ms", shortWalk, "ms");

  // The same search on the store alone, in pages of 50 as the store benchmark reads them: a
  // fresh view, so the candidates are asked for once within the walk.
  {
    TQuietListener listener;
    TStoreSession reader(ProgramStoreConfig(), listener);
    Check(reader.Open(fiScripts), "open for reading");
    std::string phrase = benchlib::kFoundPhrase;
    TFilterBindings bindings;
    bindings.Bind("GLO:SearchText", [&] { return TFilterValue::Text(phrase); });
    double first = 0;
    double walk = 0;
    for (int run = 0; run < kRuns; ++run) {
      TScriptView view(reader, soScriptName);
      view.SetSourceHeader(15);
      Check(view.SetFilter(kSearchTextFilter, &bindings).Ok(), "filter");
      const auto start = Clock::now();
      auto page = view.FirstPage(50);
      first += Ms(Clock::now() - start);
      std::size_t rows = 0;
      while (!page.rows.empty()) {
        rows += page.rows.size();
        if (page.atEnd) break;
        page = view.PageAfter(page.rows.back(), 50);
      }
      walk += Ms(Clock::now() - start);
      Check(static_cast<int>(rows) == withPhrase, "the store walk finds every script");
    }
    Metric("locate.store_search_first_page_ms", first / kRuns, "ms");
    Metric("locate.store_search_all_pages_ms", walk / kRuns, "ms");
  }
  search->EndWith(RequestCancelled);
  QApplication::processEvents();
  frame.close();
  QApplication::processEvents();
  std::filesystem::remove_all(dir);
  return 0;
}
