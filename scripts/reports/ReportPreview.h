// The print preview of a formed report: a window of its own in which the user pages through
// the report, zooms, prints it (all pages or a range) or saves it as a PDF file. Its place,
// size and zoom are kept in the settings file.
#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPrinter;
class QScrollArea;
class QSpinBox;
class QToolButton;

namespace zyn {

class TReportDocument;
class TPageView;

// The dialogs the preview asks through; tests replace them.
struct TPreviewServices {
  // The printer dialog: true to print, with the pages chosen (1-based, inclusive).
  std::function<bool(QPrinter& printer, QWidget* parent, int pageCount, int& from, int& to)>
      AskPrint;
  // The file a PDF is saved to; empty when the user chose none.
  std::function<QString(QWidget* parent, const QString& suggested)> AskPdfFile;

  [[nodiscard]] static TPreviewServices& Current();
  [[nodiscard]] static TPreviewServices Defaults();
};

// Zoom steps; the first two follow the window's size.
enum TPreviewZoom : std::uint8_t {
  pzWholePage,
  pzPageWidth,
  pz50,
  pz75,
  pz100,
  pz150,
  pz200,
};

class TReportPreview final : public QWidget {
  Q_OBJECT
public:
  // section: where the window's settings are kept; title: the window's and the PDF's title.
  TReportPreview(std::shared_ptr<const TReportDocument> document, QPrinter& printer,
                 QString section, QString title, QWidget* owner);
  ~TReportPreview() override;
  TReportPreview(const TReportPreview&) = delete;
  TReportPreview& operator=(const TReportPreview&) = delete;
  TReportPreview(TReportPreview&&) = delete;
  TReportPreview& operator=(TReportPreview&&) = delete;

  // Shows the window where it was last, at the zoom it had.
  void Open();

  [[nodiscard]] int CurrentPage() const { return page_; }  // from 0
  [[nodiscard]] int PageCount() const;
  void ShowPage(int index);
  [[nodiscard]] TPreviewZoom Zoom() const { return zoom_; }
  void SetZoom(TPreviewZoom zoom);
  // Screen pixels per dot at the zoom now.
  [[nodiscard]] double Scale() const;
  // Whether the report was printed or saved while the window was open.
  [[nodiscard]] bool Printed() const { return printed_; }

  void Print();
  void SaveAsPdf();

  [[nodiscard]] QToolButton* Button(const QString& text) const;
  [[nodiscard]] QComboBox* ZoomBox() const { return zoomBox_; }
  [[nodiscard]] QSpinBox* PageBox() const { return pageBox_; }
  [[nodiscard]] TPageView* View() const { return view_; }
  // "Print in colour": on for a coloured report, off and greyed for a plain one.
  [[nodiscard]] QCheckBox* ColourBox() const { return colourBox_; }

signals:
  // The window has closed; printed tells whether the report went to paper or a file.
  void Closed(bool printed);

protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void UpdatePage();
  // The preview's own keys: pages, zoom, print, close. False for any other key.
  bool TakeKey(const QKeyEvent* event);
  // Output with a progress window for long reports; false when stopped or failed (told).
  bool Output(const QString& what,
              const std::function<bool(const std::function<bool(int, int)>&)>& run);

  std::shared_ptr<const TReportDocument> document_;
  QPrinter& printer_;
  QString section_;
  QString title_;
  int page_ = 0;
  TPreviewZoom zoom_ = pzWholePage;
  bool printed_ = false;
  bool closed_ = false;
  QScrollArea* scroll_ = nullptr;
  TPageView* view_ = nullptr;
  QSpinBox* pageBox_ = nullptr;
  QLabel* pageCount_ = nullptr;
  QComboBox* zoomBox_ = nullptr;
  QCheckBox* colourBox_ = nullptr;
  std::vector<QToolButton*> buttons_;
};

// Opens the preview of document as a window over owner that deletes itself when closed.
TReportPreview* OpenReportPreview(std::shared_ptr<const TReportDocument> document,
                                  QPrinter& printer, const QString& section, const QString& title,
                                  QWidget* owner);

// A list of text lines under a title (each page headed by the title, numbered at its foot):
// the preview over owner, with its settings kept under section.
TReportPreview* PreviewTextLines(const QString& title, const QStringList& lines, QPrinter& printer,
                                 const QString& section, QWidget* owner);
// The same lines printed at once after the printer dialog; true when they were printed.
bool PrintTextLines(const QString& title, const QStringList& lines, QPrinter& printer,
                    QWidget* owner);

}  // namespace zyn
