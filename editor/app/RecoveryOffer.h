// At a start: the unsaved changes that an earlier run left behind, offered document by
// document to recover, to discard or to keep for later.
#pragma once

#include "editor/app/RecoveryFolder.h"

#include <QCoreApplication>
#include <QString>

namespace zyn {

class TMainForm;
class TRecoveryJournal;

// The question's title and buttons, which tests answer by.
inline constexpr const char* RecoveryTitle =
    QT_TRANSLATE_NOOP("QObject", "Recover Unsaved Changes");
inline constexpr const char* RecoverButton = QT_TRANSLATE_NOOP("QObject", "&Recover");
inline constexpr const char* RecoverAsNewButton =
    QT_TRANSLATE_NOOP("QObject", "Recover as &New Document");
inline constexpr const char* DiscardButton = QT_TRANSLATE_NOOP("QObject", "&Discard");
inline constexpr const char* LaterButton = QT_TRANSLATE_NOOP("QObject", "&Later");

// What the question says of one recovery file.
[[nodiscard]] QString RecoveryQuestion(const TOrphanRecovery& orphan);

// Asks about every recovery file of ended runs. A document recovered opens with the text
// (its own file when that is as it was, else a new document) and its recovery file goes once
// the journal has taken the text over; a discarded one goes at once; Later keeps it for the
// next start.
void OfferRecovery(TMainForm& form, TRecoveryJournal& journal);

}  // namespace zyn
