// The help viewer window and the per-file registry of open viewers.
#include "help/HelpViewer.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>

#include <algorithm>

namespace zyn {

namespace {

QHash<QString, QPointer<THelpViewer>>& OpenViewers() {
  static QHash<QString, QPointer<THelpViewer>> viewers;
  return viewers;
}

QString MissingFilePage(const QString& name) {
  return QCoreApplication::translate("zyn::THelpViewer",
                                     "<html><body><h2>Help not available</h2><p>The help file %1 "
                                     "is not installed with this program.</p></body></html>")
      .arg(name.toHtmlEscaped());
}

// The first place of a help window: over the window the user works in, whole on its screen
// (a window manager may otherwise put it partly below the screen's edge).
void PlaceOnScreen(QWidget* viewer) {
  const QWidget* over = QApplication::activeWindow();
  QScreen* screen = over != nullptr ? over->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  // Room for the window manager's title bar and border around the client area.
  const int border = 4;
  const int title = viewer->style()->pixelMetric(QStyle::PM_TitleBarHeight) + border;
  const QRect area = screen->availableGeometry().adjusted(border, title, -border, -border);
  const QSize size = viewer->size().boundedTo(area.size());
  const QPoint centre = over != nullptr ? over->geometry().center() : area.center();
  const int x =
      std::clamp(centre.x() - size.width() / 2, area.left(), area.right() + 1 - size.width());
  const int y =
      std::clamp(centre.y() - size.height() / 2, area.top(), area.bottom() + 1 - size.height());
  viewer->setGeometry(x, y, size.width(), size.height());
}

}  // namespace

THelpViewer::THelpViewer(const QString& fileName, QWidget* parent)
    : QMainWindow(parent), file_(fileName) {
  setWindowTitle(tr("%1 - Help").arg(file_.DisplayName()));
  browser_ = new QTextBrowser(this);
  // The title names the page shown, in words, rather than the help file's name.
  connect(browser_, &QTextBrowser::sourceChanged, this, [this] {
    const QString page = browser_->documentTitle().trimmed();
    if (page.isEmpty())
      setWindowTitle(tr("%1 - Help").arg(file_.DisplayName()));
    else if (page.contains(QStringLiteral("Help")))
      setWindowTitle(page);
    else
      setWindowTitle(tr("%1 - Help").arg(page));
  });
  browser_->setOpenLinks(false);
  browser_->setOpenExternalLinks(false);
  setCentralWidget(browser_);

  QToolBar* bar = addToolBar(tr("Help"));
  bar->setMovable(false);
  QAction* contents = bar->addAction(tr("&Contents"));
  back_ = bar->addAction(tr("&Back"));
  forward_ = bar->addAction(tr("&Forward"));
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
    if (file_.Holds(target)) ShowUrl(target);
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
  if (!isVisible()) PlaceOnScreen(this);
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
