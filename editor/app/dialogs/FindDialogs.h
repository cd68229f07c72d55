// The Find and Replace dialogs: modeless windows that raise their requests as signals and
// hand out their settings as they stand.
#pragma once

#include "editor/app/dialogs/SearchCommands.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zyn {

class TFindDialog : public QDialog {
  Q_OBJECT

public:
  explicit TFindDialog(QWidget* parent = nullptr);

  [[nodiscard]] TFindSettings Settings() const;
  [[nodiscard]] QString FindText() const;
  // Goes through the edit field, so a changed text also raises FindTextChanged.
  void SetFindText(const QString& text);

  QLineEdit* FindEdit() const { return findEdit_; }
  QCheckBox* WholeWordBox() const { return wholeWord_; }
  QCheckBox* MatchCaseBox() const { return matchCase_; }
  QCheckBox* RegexBox() const { return regex_; }
  // Why the last pattern could not be searched for; hidden while there is no such reason.
  QLabel* PatternErrorLabel() const { return patternError_; }
  void ShowPatternError(const QString& message);
  QRadioButton* UpButton() const { return up_; }
  QRadioButton* DownButton() const { return down_; }
  QPushButton* FindNextButton() const { return findNext_; }

signals:
  void FindRequested();
  void FindTextChanged(const QString& text);

private:
  QLineEdit* findEdit_;
  QCheckBox* wholeWord_;
  QCheckBox* matchCase_;
  QCheckBox* regex_;
  QLabel* patternError_;
  QRadioButton* up_;
  QRadioButton* down_;
  QPushButton* findNext_;
};

class TReplaceDialog : public QDialog {
  Q_OBJECT

public:
  explicit TReplaceDialog(QWidget* parent = nullptr);

  [[nodiscard]] TReplaceSettings Settings() const;

  QLineEdit* FindEdit() const { return findEdit_; }
  QLineEdit* ReplaceEdit() const { return replaceEdit_; }
  QCheckBox* WholeWordBox() const { return wholeWord_; }
  QCheckBox* MatchCaseBox() const { return matchCase_; }
  QCheckBox* RegexBox() const { return regex_; }
  // Why the last pattern could not be searched for; hidden while there is no such reason.
  QLabel* PatternErrorLabel() const { return patternError_; }
  void ShowPatternError(const QString& message);
  QPushButton* FindNextButton() const { return findNext_; }
  QPushButton* ReplaceButton() const { return replace_; }
  QPushButton* ReplaceAllButton() const { return replaceAll_; }

signals:
  void FindRequested();
  // The type is written with its namespace because Qt records signal parameters as spelled, and
  // connections by name from outside compare that spelling.
  void ReplaceRequested(zyn::TReplaceKind kind);

private:
  QLineEdit* findEdit_;
  QLineEdit* replaceEdit_;
  QCheckBox* wholeWord_;
  QCheckBox* matchCase_;
  QCheckBox* regex_;
  QLabel* patternError_;
  QPushButton* findNext_;
  QPushButton* replace_;
  QPushButton* replaceAll_;
};

}  // namespace zyn
