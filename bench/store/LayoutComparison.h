// Paging over the library's layout against the earlier layout (keys over the fields with the
// collation ZYNKEY), timed alternately in the same run so that the ratio does not depend on
// what else the machine is doing.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "scripts/store/Records.h"

namespace zyn::bench {

// Copies the library in `directory` twice into `work`: as it is (VACUUM INTO) and in the
// earlier layout, then times first, last, next and previous pages of each order on both and
// prints "store.layout.<step>_ms.<order>", "store.earlier.<step>_ms.<order>" and
// "store.layout_ratio.<step>.<order>" (this layout over the earlier one: the medians of
// `rounds` alternating rounds, and the median of the rounds' ratios); likewise the first page of a text search for `phrase`
// without the text index ("search_scan").
void CompareLayouts(const std::string& directory, const std::string& work,
                    const TTypesRecord& rangeType, const std::string& phrase, int rounds);

// Loads `rounds` batches of `batch` records made by `make` into a new library of each layout,
// alternately, each batch in one transaction as the store's bulk add does, and prints
// "store.layout.load_batch_ms", "store.earlier.load_batch_ms" and "store.layout_ratio.load"
// (medians over the batches, and the median of each pair's ratio).
void CompareLoad(const std::string& work, const std::function<TScriptsRecord(int)>& make, int batch,
                 int rounds);

}  // namespace zyn::bench
