// Help file names and topics mapped onto the resource pages.
#include "HelpFile.h"

#include <QFile>
#include <QFileInfo>

namespace zyn {

THelpFile::THelpFile(const QString& fileName) {
  QString base = QFileInfo(fileName.trimmed()).completeBaseName().toLower();
  if (base.isEmpty()) base = QStringLiteral("zynhelp");
  folder_ = base;
  displayName_ = base.toUpper() + QStringLiteral(".HLP");
}

bool THelpFile::IsKnown() const {
  return QFile::exists(PagePath(QStringLiteral("contents")));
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
  return QStringLiteral(":/help/") + folder_ + u'/' + page + QStringLiteral(".html");
}

bool THelpFile::HasTopic(const QString& topic) const {
  const QString page = PageName(topic);
  return !page.isEmpty() && QFile::exists(PagePath(page));
}

QUrl THelpFile::ContentsUrl() const {
  return QUrl(QStringLiteral("qrc") + PagePath(QStringLiteral("contents")));
}

QUrl THelpFile::TopicUrl(const QString& topic) const {
  if (!HasTopic(topic)) return ContentsUrl();
  return QUrl(QStringLiteral("qrc") + PagePath(PageName(topic)));
}

}  // namespace zyn
