// Where a help file name and a topic of the suite lead inside our shipped help pages.
#pragma once

#include <QString>
#include <QUrl>

namespace zyn {

// One help file of the suite ("ZYNHELP.HLP", "ZYNED.HLP"), addressed by the name the
// programs use. Its pages are HTML files in a folder of the shipped data ("help/zynhelp",
// found beside the program or in its installed tree); a topic ("~Update_Forms",
// the keyword "SearchForText") names one page. Names compare without regard to case, a
// leading "~" and any folder or extension of the file name are ignored.
class THelpFile {
public:
  // The help file for a name; an empty name means the Script Manager's own help.
  explicit THelpFile(const QString& fileName);

  // False when no help pages are shipped under this name.
  [[nodiscard]] bool IsKnown() const;
  // The name the user sees, e.g. "ZYNHELP.HLP".
  [[nodiscard]] QString DisplayName() const { return displayName_; }
  [[nodiscard]] QUrl ContentsUrl() const;
  // The page of a topic; the contents page when the topic is empty or not shipped.
  [[nodiscard]] QUrl TopicUrl(const QString& topic) const;
  // True when the topic has a page of its own.
  [[nodiscard]] bool HasTopic(const QString& topic) const;
  // True when the address is a page file inside this help file's folder.
  [[nodiscard]] bool Holds(const QUrl& url) const;
  // The folder of the pages; empty when no help pages are shipped under this name.
  [[nodiscard]] QString Folder() const { return folder_; }

  // "~The_Browse_Boxes" -> "the_browse_boxes": the form page names are made in.
  [[nodiscard]] static QString PageName(const QString& topic);

private:
  [[nodiscard]] QString PagePath(const QString& page) const;

  QString folder_;
  QString displayName_;
};

}  // namespace zyn
