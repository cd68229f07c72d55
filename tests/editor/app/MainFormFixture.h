// A shown main window with its dialogs answered by the test: every dialog it runs is
// recorded (title and text) and answered by the test's function, errors are collected, and
// programs it starts are recorded instead of started.
#pragma once

#include "editor/app/ZynChild.h"
#include "editor/app/ZynMain.h"
#include "editor/widget/QtTextFileEditor.h"
#include "tests/editor/widget/QtApplication.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>
#include <QFileDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace zyn::test {

struct TShownDialog {
  std::string title;
  std::string text;
};

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

class MainFormTest : public ::testing::Test {
protected:
  MainFormTest() { TestApplication(); }
  ~MainFormTest() override {
    form.reset();
    // A test may have entered its scratch folder, which goes now.
    std::filesystem::current_path(startDir_);
  }

  TMainForm& Make(std::vector<std::string> arguments = {}) {
    form = std::make_unique<TMainForm>(arguments);
    TAppSeams& seams = form->Seams();
    seams.ShowError = [this](const QString& message) { errors.push_back(message.toStdString()); };
    seams.RunDialog = [this](QDialog& dialog) {
      TShownDialog shown{dialog.windowTitle().toStdString(), {}};
      if (auto* box = qobject_cast<QMessageBox*>(&dialog)) shown.text = box->text().toStdString();
      dialogs.push_back(shown);
      return answer ? answer(dialog) : static_cast<int>(QDialog::Rejected);
    };
    seams.StartProgram = [this](const std::string& commandLine) {
      started.push_back(commandLine);
      return true;
    };
    form->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->activateWindow();
    QCoreApplication::processEvents();
    return *form;
  }

  // Answers a file dialog with these names (absolute), a message box with a button.
  static std::function<int(QDialog&)> ChooseFiles(std::vector<std::string> names) {
    return [names](QDialog& dialog) {
      auto& files = dynamic_cast<QFileDialog&>(dialog);
      QStringList list;
      for (const std::string& n : names) list.push_back(QString::fromStdString(n));
      // The dialog's own selection is what the window reads back.
      files.setDirectory(QFileInfo(list.front()).absolutePath());
      if (list.size() == 1) {
        files.selectFile(list.front());
      } else {
        QStringList quoted;
        for (const QString& n : list) quoted.push_back('"' + QFileInfo(n).fileName() + '"');
        files.selectFile(quoted.join(' '));
      }
      return static_cast<int>(QDialog::Accepted);
    };
  }
  static std::function<int(QDialog&)> Answer(QMessageBox::StandardButton button) {
    return [button](QDialog&) { return static_cast<int>(button); };
  }

  [[nodiscard]] std::vector<std::string> Captions() const {
    std::vector<std::string> captions;
    for (TChildWindow* d : form->Documents()) captions.push_back(d->Caption().toStdString());
    return captions;
  }
  [[nodiscard]] TChildWindow& Active() const {
    TChildWindow* d = form->ActiveDocument();
    EXPECT_NE(d, nullptr);
    return *d;
  }
  [[nodiscard]] std::string Panel(TStatusPanel panel) const {
    return form->StatusPanel(panel)->text().toStdString();
  }
  // Runs the posted status notices and whatever else is queued.
  static void Settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }
  // The text of an editor, paragraphs joined with "\n".
  static std::string TextOf(const TQtTextFileEditor& e) {
    std::string out;
    for (std::int32_t p = 1; p <= e.Editor().ParaCount(); ++p) {
      if (p > 1) out += '\n';
      out += e.Editor().GetPara(p);
    }
    return out;
  }

  // A new document holding text typed in, the caret at its start.
  TQtTextFileEditor& NewDocument(const char* text) {
    form->FileNew();
    TQtTextFileEditor& editor = Active().Editor1();
    editor.setFocus();
    const QStringList lines = QString::fromUtf8(text).split('\n');
    for (int i = 0; i < lines.size(); ++i) {
      if (i > 0) QTest::keyClick(&editor, Qt::Key_Return);
      QTest::keyClicks(&editor, lines[i]);
    }
    QTest::keyClick(&editor, Qt::Key_Home, Qt::ControlModifier);
    Settle();
    return editor;
  }

  // Opens the menu that holds the item (which applies its rules) and chooses the item;
  // false when it is disabled.
  bool Choose(const char* item) {
    QAction* action = form->MenuAction(QString::fromUtf8(item));
    EXPECT_NE(action, nullptr) << item;
    if (!action) return false;
    for (QObject* owner : action->associatedObjects())
      if (auto* menu = qobject_cast<QMenu*>(owner)) emit menu->aboutToShow();
    if (!action->isEnabled()) return false;
    action->trigger();
    return true;
  }

  std::filesystem::path startDir_ = std::filesystem::current_path();
  ScratchDir dir{"mainform"};
  std::unique_ptr<TMainForm> form;
  std::vector<std::string> errors;
  std::vector<TShownDialog> dialogs;
  std::vector<std::string> started;
  std::function<int(QDialog&)> answer;
};

}  // namespace zyn::test
