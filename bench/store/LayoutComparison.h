// Paging over the library's layout against the earlier layout (keys over the fields with the
// collation ZYNKEY), timed alternately in the same run so that the ratio does not depend on
// what else the machine is doing.
#pragma once
#include <string>
#include <vector>

#include "scripts/store/Records.h"

namespace zyn::bench {

// Copies the library in `directory` twice into `work`: as it is (VACUUM INTO) and in the
// earlier layout, then times first, last, next and previous pages of each order on both and
// prints "store.layout.<step>_ms.<order>", "store.earlier.<step>_ms.<order>" and
// "store.layout_ratio.<step>.<order>" (this layout over the earlier one; the medians of
// `rounds` alternating rounds); likewise the first page of a text search for `phrase`
// without the text index ("search_scan").
void CompareLayouts(const std::string& directory, const std::string& work,
                    const TTypesRecord& rangeType, const std::string& phrase, int rounds);

}  // namespace zyn::bench
