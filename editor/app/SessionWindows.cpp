// Reading a document window's views into the session and setting them again.
#include "editor/app/SessionWindows.h"

#include "editor/app/FileStamp.h"
#include "editor/app/UntitledNumbers.h"
#include "editor/app/ZynChild.h"
#include "editor/app/ZynMain.h"
#include "editor/widget/QtTextFileEditor.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

namespace zyn {

namespace {

// Carries the session between the open document windows and the plain TSession. CaptureSession
// reads each window through ViewOf, which puts the caret at the start only if something is
// selected. RestoreSession makes two passes: it opens the files and activates one window, lets
// pending events run, then sets wrapping, bookmarks, split and views. Saved places go through
// Clamped before they are used.
TSessionView ViewOf(const TZynCustomEditor& editor) {
  const TEditorViewState& v = editor.View();
  return {v.SelStart, v.SelEnd, v.SelStart != v.SelEnd && v.ActiveEnd == v.SelStart, v.TopLine};
}

// A place of the last session in the text as it is now, which may be shorter.
TParaPos Clamped(const TZynCustomEditor& editor, TParaPos pos) {
  // The paragraph is settled first, because the limit for Pos is the length of that paragraph.
  const std::int32_t para = std::clamp(pos.Para, 1, editor.ParaCount());
  const auto length = static_cast<std::int32_t>(editor.GetPara(para).size());
  // The place after the last character is allowed: in a paragraph of 5 characters a saved Pos of 9
  // becomes 6.
  return {para, std::clamp(pos.Pos, 1, length + 1)};
}

void SetView(TZynCustomEditor& editor, const TSessionView& view) {
  const TParaPos start = Clamped(editor, view.SelStart);
  const TParaPos end = Clamped(editor, view.SelEnd);
  editor.SetSelectionPara(start.Para, start.Pos, end.Para, end.Pos,
                          view.CaretAtStart ? ceAtStart : ceAtEnd);
  editor.SetTopLine(std::clamp(view.TopLine, 1, editor.LineCount()));
}

}  // namespace

TSession CaptureSession(const TMainForm& form) {
  TSession session;
  const TChildWindow* active = form.ActiveDocument();
  for (const TChildWindow* document : form.Documents()) {
    const TZynTextFileEditor& e = document->Editor1().FileEditor();
    // Untitled documents have no file to open again. If the active one is untitled, Active stays
    // -1.
    if (IsUntitledName(e.FileName())) continue;
    if (document == active) session.Active = static_cast<int>(session.Documents.size());
    TSessionDocument d;
    d.FileName = e.FileName();
    d.Lower = ViewOf(e);
    d.Split = document->IsSplit() && document->SecondEditor();
    if (d.Split) {
      d.LowerHeight = document->Editor1Height();
      d.Upper = ViewOf(document->SecondEditor()->Editor());
    }
    d.WordWrap = e.WordWrap();
    for (std::size_t m = 0; m < d.Bookmarks.size(); ++m) {
      const TParaPos mark = e.Text().Marker(static_cast<int>(m));
      if (mark.Para > 0) d.Bookmarks[m] = mark;
    }
    session.Documents.push_back(d);
  }
  return session;
}

std::vector<std::string> RestoreSession(TMainForm& form, const TSession& session) {
  std::vector<std::string> gone;
  // Runs parallel to session.Documents, with null for a file that did not open, so Active and the
  // second pass can use the same index.
  std::vector<TChildWindow*> opened(session.Documents.size(), nullptr);
  for (std::size_t i = 0; i < session.Documents.size(); ++i) {
    const TSessionDocument& d = session.Documents[i];
    if (!TFileStamp::Of(d.FileName).Exists) {
      gone.push_back(d.FileName);
      continue;
    }
    // A file that fails to open is reported with the missing ones and does not keep the rest from
    // opening.
    try {
      TChildWindow& document = form.OpenDocumentWindow(d.FileName, false);
      opened[i] = &document;
    } catch (const std::exception&) {
      gone.push_back(d.FileName);
    }
  }
  // The test for a negative value comes before the cast, which would turn -1 into a huge index.
  if (session.Active >= 0 && static_cast<std::size_t>(session.Active) < opened.size())
    if (TChildWindow* active = opened[static_cast<std::size_t>(session.Active)])
      if (QMdiSubWindow* frame = form.FrameOf(*active)) form.MdiArea()->setActiveSubWindow(frame);
  // The views are set once the windows have their sizes, which the rows depend on.
  QCoreApplication::processEvents();
  for (std::size_t i = 0; i < session.Documents.size(); ++i) {
    TChildWindow* document = opened[i];
    if (!document) continue;
    const TSessionDocument& d = session.Documents[i];
    TZynTextFileEditor& e = document->Editor1().FileEditor();
    // Wrapping is set before the views because TopLine counts rows, and the rows change with it.
    if (e.WordWrap() != d.WordWrap) e.SetWordWrap(d.WordWrap);
    for (std::size_t m = 0; m < d.Bookmarks.size(); ++m) {
      if (d.Bookmarks[m].Para <= 0) continue;
      const TParaPos mark = Clamped(e, d.Bookmarks[m]);
      e.Text().SetMarker(static_cast<int>(m), mark.Para, mark.Pos);
    }
    if (d.Split) {
      // Makes the second editor that the next lines use, and starts the lower pane at half the
      // window's height, which a LowerHeight of 0 leaves in place.
      document->ToggleSplit();
      if (d.LowerHeight > 0) document->SetEditor1Height(d.LowerHeight);
      SetView(document->SecondEditor()->Editor(), d.Upper);
    }
    // Comes after the split, which changes the size of this editor.
    SetView(e, d.Lower);
  }
  return gone;
}

}  // namespace zyn
