// Keys typed into a ZynEdit document holding the generated text, with the recovery journal
// off and on in turns within one run: each key until the event loop has run once after it,
// so that whatever the journal does between keys is counted.
#include "bench/widget/RecoveryKeys.h"

#include "bench/common/GeneratedText.h"
#include "bench/common/Timing.h"

#include "editor/app/RecoveryJournal.h"
#include "editor/app/ZynChild.h"
#include "editor/app/ZynMain.h"
#include "editor/widget/QtTextFileEditor.h"

#include <QApplication>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace zyn {

using namespace benchtext;

void MeasureKeysWithRecovery() {
  const std::string folder = std::filesystem::absolute("widget-recovery-state").string();
  std::filesystem::remove_all(folder);
  {
    TMainForm form;
    form.Seams().RunDialog = [](QDialog&) { return 0; };
    form.resize(1000, 800);
    form.show();
    form.UseStateFolder(folder);
    QCoreApplication::processEvents();
    form.FileNew();
    TQtTextFileEditor& widget = form.ActiveDocument()->Editor1();
    TZynCustomEditor& editor = widget.Editor();
    const std::string data = ReadAll(FileName);
    ForEachLine(data, [&](const char* p, std::int32_t n) {
      if (editor.AppendPara(std::string_view(p, static_cast<std::size_t>(n))) != oeOk) std::abort();
    });
    editor.MoveCaretTo(editor.LineCount() / 2, 10, smCollapse);
    widget.setFocus();
    QCoreApplication::processEvents();
    std::vector<double> times[2];
    constexpr int Rounds = 8;
    constexpr int KeysPerRound = 500;
    for (int round = 0; round < Rounds; ++round) {
      const bool on = round % 2 == 1;
      form.Recovery()->SetEnabled(on);
      for (int i = 0; i < KeysPerRound; ++i) {
        const auto start = Clock::now();
        QTest::keyClick(&widget, static_cast<char>('a' + i % 26));
        QCoreApplication::processEvents();
        times[on].push_back(MsSince(start));
      }
    }
    const double off = Median(times[0]);
    const double on = Median(times[1]);
    std::printf("widget.keystroke_recovery_off_ms %.3f ms (median)\n", off);
    std::printf("widget.keystroke_recovery_on_ms %.3f ms (median)\n", on);
    std::printf("widget.keystroke_recovery_on_vs_off %.3f ratio\n", off > 0 ? on / off : 0.0);
    std::fflush(stdout);
    // The document is let go without its question; its recovery file goes with the run.
    form.Recovery()->EndOfRun();
    editor.SetModified(false);
  }
  std::filesystem::remove_all(folder);
}

}  // namespace zyn
