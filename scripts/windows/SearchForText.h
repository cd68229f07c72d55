// The script list of the scripts whose source holds a phrase.
#pragma once

#include "scripts/store/Filter.h"
#include "scripts/windows/ScriptListWindow.h"

class QLabel;
class QTabWidget;

namespace zyn {

class TGetText;
// Procedure SearchForText: started from the frame without a request; ends with response 2.
// Lists every script in name order until "&Enter Search Text" asks GET_Text for a phrase;
// from then on only the scripts whose source holds the phrase (both upper-cased, the
// phrase without its trailing blanks), until "&Reset Search" or another search. The phrase
// is GLO:SearchText, shared with every other search window: each refill uses the phrase
// as it is then. An empty phrase is held in every source, so it lists every script.
// While a search reads, the list shows what it has found and "Searching..." below it.
// "E&xport" writes the highlighted script's source to a file named after it.
class TSearchForText final : public TScriptListWindow {
  Q_OBJECT
public:
  explicit TSearchForText(QWidget* parent = nullptr);
  ~TSearchForText() override;
  TSearchForText(const TSearchForText&) = delete;
  TSearchForText& operator=(const TSearchForText&) = delete;
  TSearchForText(TSearchForText&&) = delete;
  TSearchForText& operator=(TSearchForText&&) = delete;

  [[nodiscard]] QTabWidget* Tabs() const { return tabs_; }
  [[nodiscard]] QPushButton* ExportButton() const { return export_; }
  [[nodiscard]] QPushButton* ResetButton() const { return reset_; }
  [[nodiscard]] QPushButton* EnterButton() const { return enter_; }
  [[nodiscard]] QLabel* BusyLabel() const { return busy_; }
  // The phrase in use above the list, and whether any source holds it; without text while
  // the list is not narrowed.
  [[nodiscard]] QLabel* PhraseLabel() const { return phrase_; }
  // Whether a search narrows the list (from a search until the reset).
  [[nodiscard]] bool Searching() const { return searching_; }
  // GET_Text while it is open.
  [[nodiscard]] TGetText* PhraseWindow() const { return getText_; }

  void EnterSearchText();
  void ResetSearch();
  void ExportScript();

protected:
  bool PrepareRefill() override;

private:
  void ShowPhrase();

private:
  QTabWidget* tabs_ = nullptr;
  QPushButton* export_ = nullptr;
  QPushButton* reset_ = nullptr;
  QPushButton* enter_ = nullptr;
  QLabel* busy_ = nullptr;
  QLabel* phrase_ = nullptr;
  TGetText* getText_ = nullptr;
  TFilterBindings bindings_;
  bool searching_ = false;
};

}  // namespace zyn
