// A formed report: its pages in the order they print, the bands they hold, and the page
// header and footer every page carries. Formed on one thread (a worker) and then handed whole
// to the windows, which only read it.
#pragma once

#include "scripts/reports/Paginator.h"

#include <QPageLayout>

#include <memory>
#include <vector>

namespace zyn {

// The head and foot of every page of one report.
class TPageDecor {
public:
  virtual ~TPageDecor() = default;
  // pageNumber counts from 1.
  virtual void PaintHeader(TPagePainter& painter, const TPageFrame& frame,
                           int pageNumber) const = 0;
  // note: what the page's last band names (see TBand::PageNote), else the report's default.
  virtual void PaintFooter(TPagePainter& painter, const TPageFrame& frame, int pageNumber,
                           const QString& note) const = 0;
};

class TReportDocument {
public:
  // layout: paper and orientation for the printer; frame: the same page in dots.
  TReportDocument(QPageLayout layout, TPageFrame frame, std::unique_ptr<TPageDecor> decor);
  ~TReportDocument();
  TReportDocument(const TReportDocument&) = delete;
  TReportDocument& operator=(const TReportDocument&) = delete;
  TReportDocument(TReportDocument&&) = delete;
  TReportDocument& operator=(TReportDocument&&) = delete;

  // Places the band after those before it.
  void Add(std::unique_ptr<TBand> band);
  // Ends the last page; nothing is added after.
  void Finish();
  // What the footer names on a page that holds no band with a note of its own.
  void SetDefaultNote(QString note) { defaultNote_ = std::move(note); }

  [[nodiscard]] int PageCount() const { return static_cast<int>(pages_.size()); }
  [[nodiscard]] std::size_t BandCount() const { return bands_.size(); }
  // Whether any band prints in colour.
  [[nodiscard]] bool Coloured() const;
  [[nodiscard]] const TReportPage& Page(int index) const;
  [[nodiscard]] const QPageLayout& Layout() const { return layout_; }
  [[nodiscard]] const TPageFrame& Frame() const { return frame_; }
  // The footer's note on page index.
  [[nodiscard]] QString NoteOf(int index) const;

  // Paints page index (from 0) in dots from the paper's top left corner.
  void PaintPage(TPagePainter& painter, int index) const;

private:
  QPageLayout layout_;
  TPageFrame frame_;
  std::unique_ptr<TPageDecor> decor_;
  std::vector<std::unique_ptr<TBand>> bands_;
  TPaginator paginator_;
  std::vector<TReportPage> pages_;
  QString defaultNote_;
  bool finished_ = false;
};

// The page frame of a layout in dots: paper size in its orientation and the layout's margins.
[[nodiscard]] TPageFrame FrameOf(const QPageLayout& layout, double headerHeight,
                                 double footerHeight);

}  // namespace zyn
