// Where ZynEdit's windows meet what tests replace: running a modal dialog, showing an
// error, starting another program, the clock, the file system the documents read and write.
#pragma once

#include <QDateTime>
#include <QDialog>
#include <QString>

#include <functional>
#include <string>

namespace zyn {

class TFileSystem;

struct TAppSeams {
  // Runs a dialog (a file dialog or a message box) modally; the result is what exec gives:
  // QDialog::Accepted or Rejected, or the button a message box was left with.
  std::function<int(QDialog& dialog)> RunDialog = [](QDialog& dialog) { return dialog.exec(); };
  // Shows an error's message; the window goes on.
  std::function<void(const QString& message)> ShowError;
  // Starts a program by its command line, without waiting; false when it could not start.
  std::function<bool(const std::string& commandLine)> StartProgram;
  std::function<QDateTime()> Now = [] { return QDateTime::currentDateTime(); };
  // The file system of the document windows made from now on; none means the real one.
  TFileSystem* FileSystem = nullptr;
};

}  // namespace zyn
