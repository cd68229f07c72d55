// Help file names and topics mapped onto the shipped help pages.
#include "HelpFile.h"

#include "common/DataFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zyn {

THelpFile::THelpFile(const QString& fileName) {
  QString base = QFileInfo(fileName.trimmed()).completeBaseName().toLower();
  if (base.isEmpty()) base = QStringLiteral("zynhelp");
  displayName_ = base.toUpper() + QStringLiteral(".HLP");
  // Only a plain name picks a folder of pages, so that no file name reaches elsewhere.
  bool plain = true;
  for (const QChar c : base) plain = plain && (c.isLetterOrNumber() || c == u'_');
  if (plain) {
    const std::filesystem::path found = FindDataFile("help/" + base.toStdString());
    if (!found.empty()) folder_ = QDir::cleanPath(QString::fromStdString(found.string()));
  }
}

bool THelpFile::IsKnown() const {
  return !folder_.isEmpty() && QFile::exists(PagePath(QStringLiteral("contents")));
}

QString THelpFile::PageName(const QString& topic) {
  QString name = topic.trimmed().toLower();
  while (name.startsWith(u'~')) name.remove(0, 1);
  QString safe;
  for (const QChar c : name) {
    // Only letters, digits and the underscore make a page name, so a topic can never
    // reach outside its help folder.
    if (c.isLetterOrNumber() || c == u'_')
      safe += c;
    else if (c == u' ' || c == u'-')
      safe += u'_';
  }
  return safe;
}

QString THelpFile::PagePath(const QString& page) const {
  return folder_ + u'/' + page + QStringLiteral(".html");
}

bool THelpFile::HasTopic(const QString& topic) const {
  const QString page = PageName(topic);
  return !folder_.isEmpty() && !page.isEmpty() && QFile::exists(PagePath(page));
}

bool THelpFile::Holds(const QUrl& url) const {
  if (folder_.isEmpty() || !url.isLocalFile()) return false;
  const QString path = QDir::cleanPath(url.toLocalFile());
  return path.startsWith(folder_ + u'/') && QFileInfo(path).isFile();
}

QUrl THelpFile::ContentsUrl() const {
  return QUrl::fromLocalFile(PagePath(QStringLiteral("contents")));
}

QUrl THelpFile::TopicUrl(const QString& topic) const {
  if (!HasTopic(topic)) return ContentsUrl();
  return QUrl::fromLocalFile(PagePath(PageName(topic)));
}

}  // namespace zyn
