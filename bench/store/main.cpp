// Times the record store on a generated library: bulk load, paging both ways in every order,
// the locator jump, and the text search with and without the text index prefilter; paging
// also against a copy in the earlier layout, timed alternately in the same run; writers and
// starts beside a long reader.
// Prints "metric value unit" lines. Usage: bench_store [scripts] (default 100000).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "bench/common/GeneratedLibrary.h"
#include "bench/store/BusyLibrary.h"
#include "bench/store/ChecksumCost.h"
#include "bench/store/LayoutComparison.h"
#include "scripts/store/RecordViews.h"
#include "scripts/store/StoreSession.h"

namespace {

using namespace zyn;
using Clock = std::chrono::steady_clock;

// Prints each opening step; a failing one ends the benchmark.
class TQuietListener : public TOpenListener {
public:
  void OpenStep(const TOpenEvent& event) override {
    std::fprintf(stderr, "store opening step %d: %s %s\n", static_cast<int>(event.step),
                 event.file.c_str(), event.errorText.c_str());
    if (EndsOpen(event.step)) std::exit(2);
  }
};

using benchlib::kFoundPhrase;
constexpr const char* kNonePhrase = "never written anywhere";
constexpr std::size_t kPage = 50;

double Ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// Mean time of fn over n runs, in milliseconds.
double Time(int n, const std::function<void()>& fn) {
  const auto start = Clock::now();
  for (int i = 0; i < n; ++i) fn();
  return Ms(Clock::now() - start) / n;
}

void Metric(const std::string& name, double value, const char* unit) {
  std::printf("%s %.3f %s\n", name.c_str(), value, unit);
  std::fflush(stdout);
}

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "check failed: %s\n", what);
    std::exit(3);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
  const std::filesystem::path dir = std::filesystem::current_path() / "bench-store-data";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  TStoreConfig config;
  config.directory = dir.string();
  TQuietListener listener;
  TStoreSession session(config, listener);
  Check(session.Open(fiScripts) && session.Open(fiTypes), "open");

  // Twenty types; 5,000 names with up to 40 revisions each, so that runs of equal names are long.
  const auto loadStart = Clock::now();
  benchlib::TGeneratedLibrary library;
  Check(benchlib::LoadLibrary(session, count, library), "bulk add");
  const std::vector<TTypesRecord>& types = library.types;
  const int withPhrase = library.withPhrase;
  Metric("store.load_s", Ms(Clock::now() - loadStart) / 1000.0, "s");
  Metric("store.scripts", count, "rows");
  Metric("store.scripts_with_phrase", withPhrase, "rows");
  std::uintmax_t bytes = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir)) bytes += e.file_size();
  Metric("store.files_mb", static_cast<double>(bytes) / 1e6, "MB");

  // Paging in the two script orders (the type order limited to one type, as its list is) and in
  // the order of the types. Each step is timed over many repetitions from the middle.
  struct TOrder {
    const char* name;
    std::function<TPage<TScriptsRecord>(int)> step;  // 0 first, 1 last, 2 next, 3 prev
  };
  TScriptView byName(session, soScriptName);
  TScriptView byType(session, soType);
  byType.SetTypeRange(types[7]);
  TScriptView byTypeAll(session, soType);
  double worst[4] = {0, 0, 0, 0};
  const char* stepNames[4] = {"first", "last", "next", "prev"};
  for (TScriptView* view : {&byName, &byType, &byTypeAll}) {
    const char* orderName =
        view == &byName ? "name" : (view == &byType ? "type" : "type_unlimited");
    auto middle = view->FirstPage(kPage);
    for (int k = 0; k < 20; ++k) {  // somewhere inside
      auto next = view->PageAfter(middle.rows.back(), kPage);
      if (next.rows.size() < kPage) break;
      middle = std::move(next);
    }
    Check(middle.rows.size() == kPage, "middle page");
    for (int s = 0; s < 4; ++s) {
      std::size_t rows = 0;
      TScriptsRecord from = middle.rows.back();
      TScriptsRecord to = middle.rows.front();
      const double ms = Time(400, [&] {
        TPage<TScriptsRecord> p;
        switch (s) {
          case 0: p = view->FirstPage(kPage); break;
          case 1: p = view->LastPage(kPage); break;
          case 2: p = view->PageAfter(from, kPage); break;
          default: p = view->PageBefore(to, kPage); break;
        }
        rows = p.rows.size();
        // Walk on from the page just read; at an end of the list start again from the middle.
        if (p.rows.size() < kPage) {
          from = middle.rows.back();
          to = middle.rows.front();
          rows = kPage;
        } else {
          from = p.rows.back();
          to = p.rows.front();
        }
      });
      Check(rows == kPage, "full page");
      Metric(std::string("store.page_") + stepNames[s] + "_ms." + orderName, ms, "ms");
      worst[s] = std::max(worst[s], ms);
    }
  }
  {
    TTypeView typeView(session);
    for (int s = 0; s < 4; ++s) {
      auto mid = typeView.FirstPage(10);
      const double ms = Time(2000, [&] {
        switch (s) {
          case 0: (void)typeView.FirstPage(kPage); break;
          case 1: (void)typeView.LastPage(kPage); break;
          case 2: (void)typeView.PageAfter(mid.rows.back(), kPage); break;
          default: (void)typeView.PageBefore(mid.rows.back(), kPage); break;
        }
      });
      Metric(std::string("store.page_") + stepNames[s] + "_ms.types", ms, "ms");
      worst[s] = std::max(worst[s], ms);
    }
  }
  for (int s = 0; s < 4; ++s)
    Metric(std::string("store.page_") + stepNames[s] + "_ms", worst[s], "ms");

  // A generated record for the load comparisons, from rng.
  auto loadRecord = [&](std::mt19937& rng, int n) {
    TScriptsRecord r;
    r.Name = "Script" + std::to_string(rng() % 5000);
    r.Description = "Generated script number " + std::to_string(n);
    r.Revision = static_cast<std::int32_t>((rng() % 4) * 1000000);
    r.Date = 70000 + static_cast<std::int32_t>(rng() % 3000);
    r.Script_Type = types[rng() % types.size()].Script_Type;
    r.Extension = "E";
    r.Source = benchlib::MakeSource(rng, false);
    return r;
  };

  // Loading in this layout and in the earlier one, alternately, the same records.
  {
    std::mt19937 loadRng(99);
    zyn::bench::CompareLoad((dir.parent_path() / "bench-store-load").string(),
                            [&](int n) { return loadRecord(loadRng, n); }, 500, 21);
  }

  // What the record checksum costs: the same batches loaded, and the same pages read, with and
  // without it, alternately.
  {
    std::mt19937 loadRng(7);
    zyn::bench::CompareChecksumLoad((dir.parent_path() / "bench-store-checksum").string(),
                                    [&](int n) { return loadRecord(loadRng, n); }, 500, 21);
    zyn::bench::CompareChecksumPaging(session, types[7], 25);
  }

  // The same pages on a copy in this layout and one in the earlier layout, alternately.
  zyn::bench::CompareLayouts(dir.string(), (dir.parent_path() / "bench-store-layouts").string(),
                             types[7], kFoundPhrase, 25);

  const char* letters = "abcdefghijklmnopqrstuvwxyz";
  int li = 0;
  Metric("store.locator_ms",
         Time(500,
              [&] {
                auto p = byName.Locate(std::string(1, letters[li++ % 26]), kPage);
                (void)p;
              }),
         "ms");

  // The text search of the search window: its first page, then every page to the end.
  std::string searchText = kFoundPhrase;
  TFilterBindings bindings;
  bindings.Bind("GLO:SearchText", [&] { return TFilterValue::Text(searchText); });
  const char* filter = "INSTRING(CLIP(UPPER(GLO:SearchText)), UPPER(SCR:Source), 1, 1)";
  TScriptView search(session, soScriptName);
  TScriptView scan(session, soScriptName);
  scan.SetUseTextIndex(false);
  Check(search.SetFilter(filter, &bindings).Ok() && scan.SetFilter(filter, &bindings).Ok(),
        "filter");
  auto allPages = [](TScriptView& v) {
    std::vector<TRowId> ids;
    auto p = v.FirstPage(kPage);
    while (!p.rows.empty()) {
      for (const auto& r : p.rows) ids.push_back(r.Id);
      p = v.PageAfter(p.rows.back(), kPage);
    }
    return ids;
  };
  std::vector<TRowId> indexedIds, scannedIds;
  Metric("store.search_ms", Time(10, [&] { (void)search.FirstPage(kPage); }), "ms");
  Metric("store.search_all_ms", Time(3, [&] { indexedIds = allPages(search); }), "ms");
  Metric("store.search_scan_ms", Time(3, [&] { (void)scan.FirstPage(kPage); }), "ms");
  Metric("store.search_scan_all_ms", Time(1, [&] { scannedIds = allPages(scan); }), "ms");
  Check(indexedIds == scannedIds, "the prefilter changed the rows");
  Check(static_cast<int>(indexedIds.size()) == withPhrase, "every script with the phrase found");
  Metric("store.search_rows", static_cast<double>(indexedIds.size()), "rows");
  searchText = kNonePhrase;
  std::size_t none = 1;
  Metric("store.search_none_ms", Time(10, [&] { none = search.FirstPage(kPage).rows.size(); }),
         "ms");
  Check(none == 0, "a phrase found in none");
  session.Close(fiScripts);
  session.Close(fiTypes);
  std::filesystem::remove_all(dir);

  // Writers in other processes beside a reader holding long read transactions, and program
  // starts beside them (run with no connection open: it forks).
  zyn::bench::MeasureBusyLibrary((dir.parent_path() / "bench-store-busy").string(), {});
  return 0;
}
