// Reading a view page by page for a command, waiting while another program holds the library.
#pragma once

#include "scripts/cli/CliLibrary.h"
#include "scripts/store/RecordViews.h"

#include <cstddef>

namespace zyn {

// Rows a command reads at once: few enough that the first line shows at once.
inline constexpr std::size_t kCliPageRows = 200;

// A located page from its anchor on: the rows before it (a locator fills its page from the
// rows before the key when too few follow it) are dropped, and so is every row when none is
// at or after the key.
template <class TRecord>
TPage<TRecord> FromAnchor(TPage<TRecord> page) {
  if (page.anchor < 0) {
    page.rows.clear();
    page.atEnd = true;
  } else {
    page.rows.erase(page.rows.begin(), page.rows.begin() + page.anchor);
  }
  page.anchor = page.rows.empty() ? -1 : 0;
  return page;
}

// Reads first(), then after(last row) until the view's end, handing each row to visit, which
// returns false to stop there. Returns the failure of a page read, else success (also when
// Ctrl+C stopped the walk).
template <class First, class After, class Visit>
TStoreResult WalkPages(TCliLibrary& library, First first, After after, Visit visit) {
  decltype(first()) page;
  TStoreResult read = library.Waiting([&] {
    page = first();
    return page.result;
  });
  for (;;) {
    if (!read) return read;
    for (const auto& row : page.rows)
      if (!visit(row)) return TStoreResult::Success();
    if (page.atEnd || page.rows.empty() || CliInterrupted()) return TStoreResult::Success();
    const auto last = page.rows.back();
    read = library.Waiting([&] {
      page = after(last);
      return page.result;
    });
  }
}

}  // namespace zyn
