// The help viewer window and the per-file registry of open viewers.
#include "help/HelpViewer.h"

#include <QAction>
#include <QHash>
#include <QPointer>
#include <QTextBrowser>
#include <QToolBar>

namespace zyn {

namespace {

QHash<QString, QPointer<THelpViewer>>& OpenViewers() {
  static QHash<QString, QPointer<THelpViewer>> viewers;
  return viewers;
}

QString MissingFilePage(const QString& name) {
  return QStringLiteral(
             "<html><body><h2>Help not available</h2><p>The help file %1 is not "
             "installed with this program.</p></body></html>")
      .arg(name.toHtmlEscaped());
}

}  // namespace

THelpViewer::THelpViewer(const QString& fileName, QWidget* parent)
    : QMainWindow(parent), file_(fileName) {
  setWindowTitle(file_.DisplayName() + QStringLiteral(" - Help"));
  browser_ = new QTextBrowser(this);
  // The title names the page shown, in words, rather than the help file's name.
  connect(browser_, &QTextBrowser::sourceChanged, this, [this] {
    const QString page = browser_->documentTitle().trimmed();
    if (page.isEmpty())
      setWindowTitle(file_.DisplayName() + QStringLiteral(" - Help"));
    else if (page.contains(QStringLiteral("Help")))
      setWindowTitle(page);
    else
      setWindowTitle(page + QStringLiteral(" - Help"));
  });
  browser_->setOpenLinks(false);
  browser_->setOpenExternalLinks(false);
  setCentralWidget(browser_);

  QToolBar* bar = addToolBar(QStringLiteral("Help"));
  bar->setMovable(false);
  QAction* contents = bar->addAction(QStringLiteral("&Contents"));
  back_ = bar->addAction(QStringLiteral("&Back"));
  forward_ = bar->addAction(QStringLiteral("&Forward"));
  back_->setEnabled(false);
  forward_->setEnabled(false);
  connect(contents, &QAction::triggered, this, &THelpViewer::ShowContents);
  connect(back_, &QAction::triggered, browser_, &QTextBrowser::backward);
  connect(forward_, &QAction::triggered, browser_, &QTextBrowser::forward);
  connect(browser_, &QTextBrowser::backwardAvailable, back_, &QAction::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QAction::setEnabled);
  connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
    // Only our own pages are shown; the viewer never hands a link to another program.
    const QUrl target = browser_->source().resolved(url);
    if (target.scheme() == QStringLiteral("qrc")) ShowUrl(target);
  });
  resize(640, 520);
  ShowContents();
}

QUrl THelpViewer::CurrentUrl() const {
  return browser_->source();
}

void THelpViewer::ShowUrl(const QUrl& url) {
  if (!file_.IsKnown()) {
    browser_->setHtml(MissingFilePage(file_.DisplayName()));
    return;
  }
  browser_->setSource(url);
}

void THelpViewer::ShowContents() {
  ShowUrl(file_.ContentsUrl());
}

void THelpViewer::ShowTopic(const QString& topic) {
  ShowUrl(file_.TopicUrl(topic));
  show();
  if (isMinimized()) showNormal();
  raise();
  activateWindow();
}

THelpViewer* THelpViewer::ForFile(const QString& fileName) {
  const QString key = THelpFile(fileName).DisplayName();
  QPointer<THelpViewer>& slot = OpenViewers()[key];
  if (slot.isNull()) {
    slot = new THelpViewer(fileName);
    slot->setAttribute(Qt::WA_DeleteOnClose);
  }
  return slot.data();
}

THelpViewer* THelpViewer::ShowHelp(const QString& fileName, const QString& topic) {
  THelpViewer* viewer = ForFile(fileName);
  viewer->ShowTopic(topic);
  return viewer;
}

}  // namespace zyn
