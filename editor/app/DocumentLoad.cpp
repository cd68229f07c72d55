// The load of a document's file in slices of the event loop.
#include "editor/app/DocumentLoad.h"

#include "editor/engine/ParaList.h"
#include "editor/widget/QtTextFileEditor.h"

#include <QKeyEvent>

#include <algorithm>

namespace zyn {

namespace {

// Bytes read between two looks at the clock.
constexpr std::size_t StepBytes = 256 * 1024;
// The paragraphs a step of the wrapping after a load takes, at least and at most.
constexpr std::int32_t MinWrapParas = 1000;
constexpr std::int32_t MaxWrapParas = 1 << 20;

}  // namespace

TDocumentLoad::TDocumentLoad(TQtTextFileEditor& editor) : editor_(editor) {
  timer_.setInterval(0);
  connect(&timer_, &QTimer::timeout, this, &TDocumentLoad::Slice);
  editor_.installEventFilter(this);
}

TDocumentLoad::~TDocumentLoad() {
  editor_.removeEventFilter(this);
}

bool TDocumentLoad::Start(const std::string& name) {
  TZynTextFileEditor& e = editor_.FileEditor();
  if (Running()) Cancel();
  ended_ = false;
  // The lines of the first screens are wrapped as they are read, the rest afterwards while
  // the window answers.
  e.BeginLoad(name, wtLater);
  atOnce_ = e.LoadSize() <= AtOnceBytes;
  editor_.Input().Hold();
  // A small file is read whole at once; of a larger one the first slice, so that the first
  // screen shows when the window paints next; the timer goes on from there.
  try {
    if (StepUntil(atOnce_ ? -1 : SliceMs)) return true;
  } catch (...) {
    editor_.Input().DropHeld();
    throw;
  }
  timer_.start();
  return false;
}

bool TDocumentLoad::Running() const {
  return editor_.FileEditor().Loading();
}

bool TDocumentLoad::Finish() {
  if (!Running()) return ended_;
  editor_.SetWaitCursor(true);
  const bool ended = StepFor(-1);
  editor_.SetWaitCursor(false);
  return ended;
}

void TDocumentLoad::Cancel() {
  if (!Running()) return;
  timer_.stop();
  editor_.Input().DropHeld();
  editor_.FileEditor().CancelLoad();
}

int TDocumentLoad::Percent() const {
  const TZynTextFileEditor& e = editor_.FileEditor();
  if (!e.Loading() || e.LoadSize() == 0) return ended_ ? 100 : 0;
  return static_cast<int>(std::min<std::uint64_t>(99, e.LoadedBytes() * 100 / e.LoadSize()));
}

void TDocumentLoad::Slice() {
  if (!Running() && !ended_) {
    // The editor's load was ended by another hand: nothing of it is to act.
    timer_.stop();
    editor_.Input().DropHeld();
    return;
  }
  if (!Running()) {
    WrapSlice();
    return;
  }
  if (!StepFor(SliceMs)) {
    if (Running() && OnProgress) OnProgress();
  }
}

bool TDocumentLoad::StepFor(int limitMs) {
  try {
    return StepUntil(limitMs);
  } catch (const std::exception& error) {
    Failed(error);
    return false;
  }
}

bool TDocumentLoad::StepUntil(int limitMs) {
  TZynTextFileEditor& e = editor_.FileEditor();
  QElapsedTimer clock;
  clock.start();
  while (!e.LoadStep(StepBytes)) {
    if (limitMs >= 0 && clock.elapsed() >= limitMs) {
      // The scroll bar follows the text as it grows, once a slice.
      e.RefreshLayout(false);
      return false;
    }
  }
  Ended();
  return true;
}

void TDocumentLoad::Ended() {
  timer_.stop();
  ended_ = true;
  TParaList& text = editor_.Editor().Text();
  // A text small enough to read at once is wrapped at once as well.
  if (atOnce_)
    while (!text.WrapPendingStep(MaxLongInt)) {}
  if (OnEnded) OnEnded();
  editor_.Input().Release();
  if (text.WrapPending()) timer_.start();
}

void TDocumentLoad::WrapSlice() {
  QElapsedTimer clock;
  clock.start();
  if (editor_.Editor().Text().WrapPendingStep(wrapParas_)) timer_.stop();
  // Each step repaints the views once: as many paragraphs as take about a slice's time.
  const qint64 ms = clock.elapsed();
  if (ms < SliceMs / 2) wrapParas_ = std::min(wrapParas_ * 2, MaxWrapParas);
  if (ms > SliceMs * 2) wrapParas_ = std::max(wrapParas_ / 2, MinWrapParas);
}

void TDocumentLoad::Failed(const std::exception& error) {
  timer_.stop();
  editor_.Input().DropHeld();
  if (OnFailed) OnFailed(error);
}

bool TDocumentLoad::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &editor_ && event->type() == QEvent::KeyPress && Running()) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
      Cancel();
      if (OnCancelled) OnCancelled();
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace zyn
