// The recovery question and what each answer does.
#include "editor/app/RecoveryOffer.h"

#include "editor/app/RecoveryJournal.h"
#include "editor/app/RecoverySnapshot.h"
#include "editor/app/ZynChild.h"
#include "editor/app/ZynMain.h"
#include "editor/widget/QtTextFileEditor.h"

#include <QDateTime>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>

#include <cstring>

namespace zyn {

namespace {

// The time is shown in the user's local zone: in UTC, 0 gives 1970-01-01 00:00:00.
QString ChangedAt(std::int64_t ms) {
  return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// The file's bytes as they are now, empty when there is none.
std::string FileText(const std::string& fileName) {
  // A record has no file name when its document was untitled, so its whole text is then compared
  // with an empty one. A file that cannot be opened counts as empty too.
  if (fileName.empty()) return {};
  QFile file(QString::fromStdString(fileName));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll().toStdString();
}

// Picks a window, puts the recovered text into it and hands the recovery file to the journal. Each
// return before Adopt leaves that file where it is, so the changes can be offered again.
void Recover(TMainForm& form, TRecoveryJournal& journal, const TOrphanRecovery& orphan) {
  const TRecoveryRecord& record = orphan.Read.Record;
  TChildWindow* document = nullptr;
  // The file may be open already, as the last session left it.
  if (orphan.Read.State == rcReadable && !record.FileName.empty())
    for (TChildWindow* open : form.Documents())
      if (open->Editor1().FileEditor().FileName() == record.FileName &&
          !open->Editor1().FileEditor().Modified())
        document = open;
  try {
    if (!document && orphan.Read.State == rcReadable && !record.FileName.empty()) {
      document = &form.OpenDocumentWindow(record.FileName, false);
    } else if (!document) {
      // Reached for an untitled record, and for a file that changed since: its name is not used,
      // so the newer contents on disk are left alone.
      form.FileNew();
      document = form.ActiveDocument();
    }
  } catch (const std::exception& e) {
    form.ShowError(QString::fromUtf8(e.what()) +
                   QObject::tr("\n\nThe changes are kept for the next start."));
    return;
  }
  if (!document) return;
  TZynTextFileEditor& editor = document->Editor1().FileEditor();
  // The text replaces all the window holds and marks it modified. On an error the window keeps the
  // paragraphs that went in, while the recovery file still has them all.
  if (SetRecoveredText(editor, record.Text) != 0) {
    form.ShowError(QObject::tr("Not all of the changes to \"%1\" fit in the editor; "
                               "they are kept for the next start.")
                       .arg(QString::fromStdString(record.Caption)));
    return;
  }
  // This has to follow the text: a look of the journal at an unmodified document forgets its entry
  // and removes the adopted files with it.
  journal.Adopt(*document, orphan.Path);
  form.UpdateStatus();
}

}  // namespace

QString RecoveryQuestion(const TOrphanRecovery& orphan) {
  const TRecoveryRecord& record = orphan.Read.Record;
  const QString name = QString::fromStdString(record.Caption);
  switch (orphan.Read.State) {
    // Nothing of the record is shown here, only the problem and the path, by which the user can
    // find the file.
    case rcDamaged:
      return QObject::tr("A recovery file of an earlier run cannot be used: %1.\n%2")
          .arg(QString::fromStdString(orphan.Read.Problem), QString::fromStdString(orphan.Path));
    case rcFileChanged:
      return QObject::tr(
                 "ZynEdit ended without saving the changes to \"%1\" (last changed %2). "
                 "The file was changed or removed since: the changes are not applied "
                 "to it, but they can open in a new document.")
          .arg(name, ChangedAt(record.ChangedMs));
    case rcReadable: break;
  }
  return QObject::tr("ZynEdit ended without saving the changes to \"%1\" (last changed %2).")
      .arg(name, ChangedAt(record.ChangedMs));
}

void OfferRecovery(TMainForm& form, TRecoveryJournal& journal) {
  for (const TOrphanRecovery& orphan : journal.Folder().FindOrphans()) {
    QMessageBox box(QMessageBox::Question, QObject::tr(RecoveryTitle), RecoveryQuestion(orphan),
                    QMessageBox::NoButton, &form);
    // Captions and paths may hold characters that look like markup; they are to appear as they
    // are.
    box.setTextFormat(Qt::PlainText);
    QPushButton* recover = nullptr;
    // A damaged file gets no recover button, so the pointer stays null and Later becomes the
    // default.
    if (orphan.Read.State != rcDamaged) {
      const TRecoveryRecord& record = orphan.Read.Record;
      // The comparison is with the file as it is on disk now. The result is escaped before it goes
      // between the pre tags, so a line such as a<b is not read as a tag.
      const std::string difference = RecoveryDifference(FileText(record.FileName), record.Text);
      // The lines are shown as they are, in the fixed pitch that lines them up.
      box.setInformativeText(
          difference.empty()
              ? QObject::tr("The text is the same as the file's.")
              : QStringLiteral("<pre>%1</pre>").arg(QString::fromUtf8(difference).toHtmlEscaped()));
      // The label follows the same state that Recover goes by: only a readable record may go into
      // its own file's window.
      recover = box.addButton(
          QObject::tr(orphan.Read.State == rcReadable ? RecoverButton : RecoverAsNewButton),
          QMessageBox::AcceptRole);
    }
    QPushButton* discard = box.addButton(QObject::tr(DiscardButton), QMessageBox::DestructiveRole);
    QPushButton* later = box.addButton(QObject::tr(LaterButton), QMessageBox::RejectRole);
    box.setDefaultButton(recover ? recover : later);
    // Escape counts as Later, which has no branch below: the recovery file simply stays.
    box.setEscapeButton(later);
    form.Seams().RunDialog(box);
    // The null test matters for a damaged file: with no button clicked, two null pointers would
    // compare equal.
    if (recover && box.clickedButton() == recover) {
      Recover(form, journal, orphan);
    } else if (box.clickedButton() == discard) {
      // A failed removal is reported, and the loop goes on to the next file.
      if (const int error = journal.Folder().Discard(orphan.Path))
        form.ShowError(QObject::tr("The recovery file %1 cannot be removed: %2")
                           .arg(QString::fromStdString(orphan.Path),
                                QString::fromLocal8Bit(std::strerror(error))));
    }
  }
}

}  // namespace zyn
