// The suite's help viewer: a browser window over the shipped help pages.
#pragma once

#include "help/HelpFile.h"

#include <QMainWindow>

class QTextBrowser;
class QAction;

namespace zyn {

// One window showing the pages of one help file, with Contents, Back and Forward.
// Links between pages of the file are followed; links to anything else are not opened.
class THelpViewer : public QMainWindow {
  Q_OBJECT
public:
  explicit THelpViewer(const QString& fileName, QWidget* parent = nullptr);

  // Shows the topic (the contents page for an empty or unknown topic) and brings the
  // window forward.
  void ShowTopic(const QString& topic);
  void ShowContents();

  [[nodiscard]] const THelpFile& File() const { return file_; }
  // The page shown now.
  [[nodiscard]] QUrl CurrentUrl() const;
  [[nodiscard]] QTextBrowser* Browser() const { return browser_; }

  // The one viewer of this process for a help file, made on first use; later calls reuse
  // it, so repeated Help presses do not pile up windows. It is deleted when closed.
  static THelpViewer* ForFile(const QString& fileName);
  // ForFile(fileName)->ShowTopic(topic).
  static THelpViewer* ShowHelp(const QString& fileName, const QString& topic);

private:
  void ShowUrl(const QUrl& url);

  THelpFile file_;
  QTextBrowser* browser_ = nullptr;
  QAction* back_ = nullptr;
  QAction* forward_ = nullptr;
};

}  // namespace zyn
