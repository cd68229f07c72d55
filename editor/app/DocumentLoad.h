// Reading a document's file while its window stays live: the file is read in slices of the
// event loop, the text shows as it grows, and the keys typed meanwhile wait until it is whole.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>

namespace zyn {

class TQtTextFileEditor;

// Drives the stepped load of one file-bound editor. While it runs, the editor's input holds
// the keys typed (they act once the text is whole, or never when the load does not end),
// Escape in the editor cancels it, and the editor's IsOpen stays False, so that nothing is
// bound to a text read only in part. With word wrap on, the load wraps the first screens and
// the rest is wrapped afterwards in steps while the window answers (and edits act at once).
class TDocumentLoad : public QObject {
  Q_OBJECT

public:
  // A file up to this size is read before Start returns; a larger one shows its first screen
  // after the first slice and goes on while the program is idle.
  static constexpr std::uint64_t AtOnceBytes = 4'000'000;
  // Each slice reads for about this long before the window answers again.
  static constexpr int SliceMs = 25;

  explicit TDocumentLoad(TQtTextFileEditor& editor);
  ~TDocumentLoad() override;
  TDocumentLoad(const TDocumentLoad&) = delete;
  TDocumentLoad& operator=(const TDocumentLoad&) = delete;

  // Begins reading name. Raises what the editor's load raises while the file is opened or
  // read at once; the text is then as before. True when the load ended in this call.
  bool Start(const std::string& name);
  [[nodiscard]] bool Running() const;
  // Reads the rest now. False when the load failed (OnFailed has then been told) or none runs
  // and none ended.
  bool Finish();
  // Stops the load: the text is as before and the keys held are dropped.
  void Cancel();
  // How much of the file has been read, 0 .. 100.
  [[nodiscard]] int Percent() const;

  // Raised when the load ends and the text is whole, before the held keys act.
  std::function<void()> OnEnded;
  // Raised when a load read in slices fails; the text is as before.
  std::function<void(const std::exception& error)> OnFailed;
  // Raised when the user stopped the load with Escape; the text is as before.
  std::function<void()> OnCancelled;
  // Raised after each slice.
  std::function<void()> OnProgress;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void Slice();
  // After the load: wraps on the lines of a word-wrapped text that the load left unwrapped.
  void WrapSlice();
  // Steps until the load ends or the clock passes limitMs (never when it is negative); true
  // when it has ended. StepUntil raises what the load raises; StepFor tells OnFailed.
  bool StepFor(int limitMs);
  bool StepUntil(int limitMs);
  void Ended();
  void Failed(const std::exception& error);

  TQtTextFileEditor& editor_;
  QTimer timer_;
  bool ended_ = false;
  // The file is small enough to be read and wrapped before Start returns.
  bool atOnce_ = true;
  std::int32_t wrapParas_ = 20000;
};

}  // namespace zyn
