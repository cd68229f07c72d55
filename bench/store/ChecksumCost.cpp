// Both sides run the store's own code; the switch of the checksums is the only difference.
#include "bench/store/ChecksumCost.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/store/Alternating.h"
#include "scripts/store/RecordChecksum.h"
#include "scripts/store/RecordViews.h"

namespace zyn::bench {

namespace {

constexpr std::size_t kPage = 50;
constexpr int kReps = 40;

class TFailingListener : public TOpenListener {
public:
  void OpenStep(const TOpenEvent& event) override {
    std::fprintf(stderr, "checksum cost: opening step %d: %s %s\n", static_cast<int>(event.step),
                 event.file.c_str(), event.errorText.c_str());
    if (EndsOpen(event.step)) std::exit(2);
  }
};

// Runs fn with the checksums switched as told, and on again after.
std::function<void()> WithChecksums(bool on, std::function<void()> fn) {
  return [on, fn = std::move(fn)] {
    SetRecordChecksums(on);
    fn();
    SetRecordChecksums(true);
  };
}

}  // namespace

void CompareChecksumLoad(const std::string& work, const std::function<TScriptsRecord(int)>& make,
                         int batch, int rounds) {
  const std::filesystem::path base(work);
  std::filesystem::remove_all(base);
  TFailingListener listener;
  auto open = [&](const char* name) {
    TStoreConfig config;
    config.directory = (base / name).string();
    std::filesystem::create_directories(config.directory);
    auto s = std::make_unique<TStoreSession>(config, listener);
    if (!s->Open(fiScripts) || !s->Open(fiTypes)) std::exit(2);
    return s;
  };
  auto with = open("with");
  auto without = open("without");
  int made = 0;
  std::vector<TScriptsRecord> recs;
  auto load = [&](TStoreSession& s) {
    std::vector<TScriptsRecord> copy = recs;
    if (!s.AddScripts(copy)) std::exit(3);
  };
  std::vector<double> a, b;
  for (int r = 0; r < rounds; ++r) {
    // Both sides load the same records.
    recs.clear();
    for (int i = 0; i < batch; ++i) recs.push_back(make(made++));
    // One run each, the side that goes first changing every round.
    const auto withChecksums = WithChecksums(true, [&] { load(*with); });
    const auto withoutChecksums = WithChecksums(false, [&] { load(*without); });
    if (r % 2 == 0) {
      a.push_back(TimeMs(withChecksums, 1));
      b.push_back(TimeMs(withoutChecksums, 1));
    } else {
      b.push_back(TimeMs(withoutChecksums, 1));
      a.push_back(TimeMs(withChecksums, 1));
    }
  }
  Metric("store.checksum.load_batch_ms", Median(a), "ms");
  Metric("store.no_checksum.load_batch_ms", Median(b), "ms");
  Metric("store.checksum_ratio.load", MedianRatio(a, b), "x");
  with.reset();
  without.reset();
  std::filesystem::remove_all(base);
}

void CompareChecksumPaging(TStoreSession& session, const TTypesRecord& rangeType, int rounds) {
  TScriptView byName(session, soScriptName);
  byName.SetSourceHeader(15);  // as the script list reads its rows
  TScriptView byType(session, soType);
  byType.SetSourceHeader(15);
  byType.SetTypeRange(rangeType);
  // Whole rows, as the Print Script report reads a name's scripts; the page checks their
  // fields, and a consumer checks each source it hands on. "name_whole_handed_on" checks every
  // source of every page, as if each were printed: what the check of a source costs beside
  // the bare read of its page.
  TScriptView whole(session, soScriptName);
  struct TOrder {
    TScriptView* view;
    const char* name;
    bool handOn;
  };
  const TOrder orders[] = {{&byName, "name", false},
                           {&byType, "type", false},
                           {&whole, "name_whole", false},
                           {&whole, "name_whole_handed_on", true}};
  for (const TOrder& o : orders) {
    TScriptView* view = o.view;
    const std::string order = o.name;
    const auto handOn = [&o](TPage<TScriptsRecord> page) {
      if (!o.handOn) return;
      for (TScriptsRecord& r : page.rows) (void)CheckSource(r);
    };
    auto middle = view->FirstPage(kPage);
    for (int k = 0; k < 20; ++k) {
      auto next = view->PageAfter(middle.rows.back(), kPage);
      if (next.rows.size() < kPage) break;
      middle = std::move(next);
    }
    const TScriptsRecord from = middle.rows.back();
    const TScriptsRecord to = middle.rows.front();
    struct TStep {
      const char* name;
      std::function<void()> read;
    };
    const TStep steps[] = {
        {"next", [&] { handOn(view->PageAfter(from, kPage)); }},
        {"prev", [&] { handOn(view->PageBefore(to, kPage)); }},
        {"first", [&] { handOn(view->FirstPage(kPage)); }},
    };
    for (const TStep& step : steps) {
      std::vector<double> a, b;
      Alternate(rounds, kReps, WithChecksums(true, step.read), WithChecksums(false, step.read), a,
                b);
      Metric(std::string("store.checksum.page_") + step.name + "_ms." + order, Median(a), "ms");
      Metric(std::string("store.no_checksum.page_") + step.name + "_ms." + order, Median(b), "ms");
      Metric(std::string("store.checksum_ratio.page_") + step.name + "." + order, MedianRatio(a, b),
             "x");
    }
  }
}

}  // namespace zyn::bench
