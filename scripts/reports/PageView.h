// One report page on the screen, as white paper at a scale, for the preview.
#pragma once

#include <QWidget>

#include <memory>

namespace zyn {

class TReportDocument;

class TPageView final : public QWidget {
  Q_OBJECT
public:
  explicit TPageView(std::shared_ptr<const TReportDocument> document, QWidget* parent = nullptr);

  void SetPage(int index);
  [[nodiscard]] int Page() const { return page_; }
  // Screen pixels per dot; the widget takes the page's size at this scale.
  void SetScale(double scale);
  [[nodiscard]] double Scale() const { return scale_; }
  // Whether a coloured source shows in its colours, as it will print.
  void SetColour(bool colour);
  [[nodiscard]] bool Colour() const { return colour_; }
  [[nodiscard]] QSize sizeHint() const override;

  // The paper's size in dots.
  [[nodiscard]] QSizeF Paper() const;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  std::shared_ptr<const TReportDocument> document_;
  int page_ = 0;
  double scale_ = 0.1;
  bool colour_ = true;
};

// The gap the preview leaves around the paper, in pixels.
inline constexpr int kPaperGap = 12;

}  // namespace zyn
