// The licence window of the Script Manager.
#pragma once

#include "scripts/kit/ProcedureWindow.h"
#include "scripts/store/TextLineFile.h"

#include <filesystem>
#include <memory>
#include <string>

class QPushButton;

namespace zyn {

class TTextViewer;
struct TRowPrint;

// Where the licence's print preview keeps its place and zoom in the settings file.
inline constexpr const char* kLicencePreviewSection = "LICENSE Preview";

// The program's own copy of the licence text, shown when the working folder holds no
// SCRIPT.LIC: the one shipped with the program, found beside it or in its installed tree.
// Tests point it elsewhere.
[[nodiscard]] std::filesystem::path& ProgramLicenceCopy();
// The licence file the window opens: SCRIPT.LIC of the working folder when there is one (a
// file or anything else by that name, so that its error is told), else the program's copy,
// else SCRIPT.LIC again for the message.
[[nodiscard]] std::string LicenceFilePath();

// Prints the lines of a job as the reports print: the preview (from which the user prints) or
// straight after the printer dialog.
void PrintLicenceLines(QWidget* owner, const TRowPrint& job);

// Procedure LICENSE: the lines of the licence text as rows in a viewer with its pop-up menu
// (find, print, moves, go to line) and "&Close". The file is opened read-only, shared with
// anyone else, for the window's lifetime; one that cannot be read shows "File Load Error" and
// ends the window at once, and the program goes on. Several windows may be open at once,
// each with its own file and place.
class TLicense : public TProcedureWindow {
  Q_OBJECT
public:
  explicit TLicense(QWidget* parent = nullptr);
  ~TLicense() override;

  [[nodiscard]] TTextViewer* Viewer() const { return viewer_; }
  [[nodiscard]] QPushButton* CloseButton() const { return close_; }
  // The file this window reads.
  [[nodiscard]] const std::string& FilePath() const { return path_; }

  bool TakeCommand(std::uint16_t command) override;
  [[nodiscard]] bool UnderstandsCommand(std::uint16_t command) const override;

protected:
  bool OpenFiles() override;
  void CloseViews() override;

private:
  TTextViewer* viewer_ = nullptr;
  QPushButton* close_ = nullptr;
  std::string path_;
  std::unique_ptr<TTextLineFile> file_;
};

}  // namespace zyn
