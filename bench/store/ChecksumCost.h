// What the record checksum costs: loading and paging with the checksums written and checked,
// and without, timed alternately in the same run.
#pragma once
#include <functional>
#include <string>

#include "scripts/store/Records.h"
#include "scripts/store/StoreSession.h"

namespace zyn::bench {

// Loads `rounds` batches of `batch` records made by `make` into two new libraries in `work`,
// alternately, one with checksums and one without; prints "store.checksum.load_batch_ms",
// "store.no_checksum.load_batch_ms" and "store.checksum_ratio.load" (medians, and the
// median of each pair's ratio).
void CompareChecksumLoad(const std::string& work, const std::function<TScriptsRecord(int)>& make,
                         int batch, int rounds);

// Pages the library of session from its middle in the name order and in one type (list rows,
// which hold the start of the source) and in the name order with whole rows ("name_whole", and
// "name_whole_handed_on" with every source checked as where it is handed on),
// with the rows' checksums checked and not, alternately; prints "store.checksum.page_<step>_ms.<order>",
// "store.no_checksum...." and "store.checksum_ratio.page_<step>.<order>".
void CompareChecksumPaging(TStoreSession& session, const TTypesRecord& rangeType, int rounds);

}  // namespace zyn::bench
