// The locator of the script lists that shrink as the user types a part of a name.
#pragma once

#include <QObject>

#include <cstddef>
#include <string>

class QGroupBox;
class QTabWidget;
class QLineEdit;
class QWidget;

namespace zyn {

class TScriptList;

// Keys typed while the list has the focus build the locator text: a printable character
// (a blank too) is appended, Backspace takes the last character off; other
// keys keep their meaning in the list. After every change the list shows, from its first row
// in name order, the scripts whose upper-cased name holds the text anywhere, compared
// literally (no character is a wildcard or an escape); an empty text lists every script.
// The text is at most 39 characters; a key past that is refused with a beep. Panel() is the
// group of the window's tab with the three lines of help, "Locate:" and the field that shows
// the text as typed.
//
// Use: make it after the list, place MakeTabs() (or Panel()) on the window, and open the list in name
// order as usual (TScriptList::Open, then RefillFirst); the locator takes over the list's
// keys and disables the list's one-key locator.
class TNameLocator final : public QObject {
  Q_OBJECT
public:
  static constexpr std::size_t kMaxCharacters = 39;

  TNameLocator(TScriptList& scripts, QWidget* parent);

  [[nodiscard]] QGroupBox* Panel() const { return panel_; }
  // The window's tab widget with one tab, "Locate a Script by Name", holding Panel().
  [[nodiscard]] QTabWidget* MakeTabs(QWidget* parent) const;
  [[nodiscard]] QLineEdit* Field() const { return field_; }
  // The locator text, upper case, as UTF-8.
  [[nodiscard]] const std::string& Text() const { return text_; }
  // Empties the text and lists every script again.
  void Clear();

signals:
  void TextChanged();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void Apply();

  TScriptList& scripts_;
  QGroupBox* panel_ = nullptr;
  QLineEdit* field_ = nullptr;
  std::string typed_;  // as typed, which the field shows
  std::string text_;   // typed_ upper-cased, which the list is narrowed by
};

}  // namespace zyn
