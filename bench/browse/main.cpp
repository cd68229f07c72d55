// Times the script list as a user meets it on a library of 100,000 scripts with sources of
// about 4 KB: opening the window with its first page, a toolbar page down in both orders,
// one locator key, and Change opening a form on a 60,000-character source. Also counts the
// statements a move costs and compares a page of source heads with a page of whole sources.
// Prints "metric value unit" lines. Usage: bench_browse [scripts] (default 100000).
#include "scripts/windows/Main.h"
#include "bench/common/WindowBench.h"
#include "scripts/kit/BrowseList.h"
#include "scripts/kit/ToolbarCommands.h"
#include "scripts/kit/WindowRuntime.h"
#include "scripts/kit/WindowServices.h"
#include "scripts/runtime/Globals.h"
#include "scripts/store/RecordViews.h"
#include "scripts/store/StoreSession.h"
#include "scripts/windows/BrowseScripts.h"
#include "scripts/windows/ScriptList.h"
#include "scripts/windows/SourceBox.h"
#include "scripts/windows/UpdateScripts.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace zyn;
using namespace benchwin;
using Clock = std::chrono::steady_clock;

// Lets the window show what it was asked to, as the event loop would before the next input.
void Settle() {
  for (int i = 0; i < 2; ++i) QApplication::processEvents();
}

double TimeMs(const std::function<void()>& fn) {
  const auto start = Clock::now();
  fn();
  Settle();
  return Ms(Clock::now() - start);
}

// A source of about `bytes` characters in lines of a script language.
std::string MakeSource(std::mt19937& rng, std::size_t bytes) {
  static const char* const words[] = {"set",  "echo", "if",   "goto", "call", "for",  "in",
                                      "do",   "rem",  "path", "exit", "copy", "del",  "move",
                                      "type", "dir",  "find", "sort", "more", "pause"};
  std::string s;
  s.reserve(bytes + 80);
  while (s.size() < bytes) {
    const int n = 2 + static_cast<int>(rng() % 9);
    for (int w = 0; w < n; ++w) {
      if (w > 0) s += ' ';
      s += words[rng() % std::size(words)];
    }
    s += "\r\n";
  }
  s.resize(bytes);
  return s;
}

void Load(TStoreSession& session, int count) {
  std::mt19937 rng(1403);
  std::vector<TTypesRecord> types;
  for (int t = 0; t < 20; ++t) {
    TTypesRecord r;
    r.Script_Type = "Type" + std::to_string(t);
    r.Extension = "E" + std::to_string(t);
    Check(session.AddType(r).Ok(), "add type");
    types.push_back(r);
  }
  for (int done = 0; done < count;) {
    std::vector<TScriptsRecord> batch;
    for (int i = 0; i < 5000 && done < count; ++i, ++done) {
      TScriptsRecord r;
      // Names start with every letter, so that each locator key lands somewhere else.
      r.Name = std::string(1, static_cast<char>('a' + rng() % 26)) + "script" +
               std::to_string(rng() % 5000);
      r.Description = "Generated script number " + std::to_string(done);
      r.Revision = static_cast<std::int32_t>((rng() % 4) * 1000000 + (rng() % 10) * 1000);
      r.Date = 70000 + static_cast<std::int32_t>(rng() % 3000);
      const TTypesRecord& type = types[rng() % types.size()];
      r.Script_Type = type.Script_Type;
      r.Extension = type.Extension;
      r.Source = MakeSource(rng, 3800 + rng() % 600);
      batch.push_back(std::move(r));
    }
    Check(session.AddScripts(batch).Ok(), "add scripts");
  }
  TScriptsRecord big;
  big.Name = "Big source";
  big.Script_Type = types[0].Script_Type;
  big.Extension = types[0].Extension;
  big.Source = MakeSource(rng, 60000);
  Check(session.AddScript(big).Ok(), "add the big script");
}

int StatementsDuring(TStoreSession& session, const std::function<void()>& fn) {
  int count = 0;
  sqlite3_trace_v2(
      session.Db().Handle(), SQLITE_TRACE_STMT,
      [](unsigned, void* ctx, void*, void*) {
        ++*static_cast<int*>(ctx);
        return 0;
      },
      &count);
  fn();
  sqlite3_trace_v2(session.Db().Handle(), 0, nullptr, nullptr);
  return count;
}

}  // namespace

int main(int argc, char** argv) {
  UseOffscreenUnlessNamed();
  const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
  QApplication app(argc, argv);
  const std::filesystem::path dir = MakeScratchWorld("bench-browse-data");

  {
    TQuietListener listener;
    TStoreSession loader(ProgramStoreConfig(), listener);
    Check(loader.Open(fiScripts) && loader.Open(fiTypes), "open for loading");
    const auto start = Clock::now();
    Load(loader, count);
    Metric("browse.load_s", Ms(Clock::now() - start) / 1000.0, "s");
  }

  TMain frame;
  frame.resize(1200, 900);
  frame.show();
  frame.Start();
  Settle();

  // The type tab shows the scripts of the type chosen last; one of the twenty here.
  Globals().TYP.Script_Type = "Type0";
  Globals().TYP.Extension = "E0";
  TBrowseScripts* list = nullptr;
  const double openMs = TimeMs([&] {
    frame.StartProcedure(QStringLiteral("BrowseScripts"));
    list = dynamic_cast<TBrowseScripts*>(frame.ActiveProcedure());
    Check(list != nullptr && list->isVisible(), "the list is shown");
  });
  Check(list->Highlighted().has_value(), "the first page is there");
  Metric("browse.open_ms", openMs, "ms");

  // Toolbar page down through both orders; the worst mean counts.
  const int pages = 200;
  double worstMean = 0;
  double worstOne = 0;
  for (int tab : {0, 1}) {
    list->Tabs()->setCurrentIndex(tab);
    Settle();
    double total = 0;
    for (int i = 0; i < pages; ++i) {
      const double one = TimeMs([&] { frame.ForwardCommand(cmdNextPage); });
      total += one;
      worstOne = std::max(worstOne, one);
    }
    worstMean = std::max(worstMean, total / pages);
  }
  Metric("browse.page_ms", worstMean, "ms");
  Metric("browse.page_worst_single_ms", worstOne, "ms");

  TStoreSession& session = list->Session();
  QWidget* view = list->List()->View();
  QTest::keyClick(view, Qt::Key_Home);
  Metric("browse.down_statements",
         StatementsDuring(session, [&] { QTest::keyClick(view, Qt::Key_Down); }), "statements");
  Metric("browse.pagedown_statements",
         StatementsDuring(session, [&] { QTest::keyClick(view, Qt::Key_PageDown); }), "statements");

  // One locator key, a different letter each time, on the name tab.
  double locate = 0;
  for (char c = 'a'; c <= 'z'; ++c) {
    locate += TimeMs([&] { QTest::keyClick(view, c); });
  }
  Metric("browse.locate_ms", locate / 26, "ms");

  // Change on the script with the 60,000-character source, until the form is shown.
  list->Tabs()->setCurrentIndex(1);
  Settle();
  list->Scripts().Model()->Locate("Big source");
  Check(list->Highlighted() && ClipText(list->Highlighted()->Name) == "Big source", "found big");
  TUpdateScripts* form = nullptr;
  const double formMs = TimeMs([&] {
    frame.ForwardCommand(cmdChange);
    Settle();
    form = dynamic_cast<TUpdateScripts*>(frame.ActiveProcedure());
    Check(form != nullptr && form->isVisible(), "the form is shown");
  });
  Check(form->SourceBox()->StoredLength() == 60000, "the whole source is in the form");
  Metric("browse.form_open_ms", formMs, "ms");
  form->CancelButton()->click();
  Settle();

  // A page of source heads against a page of whole sources, on the same rows.
  {
    TQuietListener listener;
    TStoreSession reader(ProgramStoreConfig(), listener);
    Check(reader.Open(fiScripts), "open for reading");
    TScriptView heads(reader, soScriptName);
    heads.SetSourceHeader(15);
    TScriptView whole(reader, soScriptName);
    const std::size_t rows = list->Scripts().Model()->PageRows();
    double headMs = 0;
    double wholeMs = 0;
    TScriptsRecord from;
    for (int i = 0; i < 100; ++i) {
      // Each reads first every other time, so that neither always finds the pages cached.
      TPage<TScriptsRecord> a;
      TPage<TScriptsRecord> b;
      auto readHeads = [&] {
        const auto start = Clock::now();
        a = heads.PageAfter(from, rows);
        headMs += Ms(Clock::now() - start);
      };
      auto readWhole = [&] {
        const auto start = Clock::now();
        b = whole.PageAfter(from, rows);
        wholeMs += Ms(Clock::now() - start);
      };
      if (i % 2 == 0) {
        readHeads();
        readWhole();
      } else {
        readWhole();
        readHeads();
      }
      Check(!a.rows.empty() && a.rows.size() == b.rows.size(), "same pages");
      from = a.rows.back();
    }
    Metric("browse.page_read_heads_ms", headMs / 100, "ms");
    Metric("browse.page_read_whole_sources_ms", wholeMs / 100, "ms");
    Metric("browse.page_rows", static_cast<double>(rows), "rows");
  }

  list->EndWith(RequestCancelled);
  Settle();
  frame.close();
  Settle();
  std::filesystem::remove_all(dir);
  return 0;
}
