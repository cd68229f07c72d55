// The Options menu's "Highlighting" choice: "None" or a language for the active document,
// which otherwise takes the language its file's extension names.
#pragma once

#include <QObject>

#include <functional>
#include <string>

class QMenu;

namespace zyn {

class TChildWindow;

// What a document is coloured in: the user's choice, or by default the language of its
// file's extension.
class TDocumentHighlighting {
public:
  // The language definition for a document of this file name ("" for none).
  [[nodiscard]] std::string LanguageFor(const std::string& fileName) const;
  void Choose(const std::string& language);

private:
  bool chosen_ = false;
  std::string choice_;
};

// Adds the submenu to options and returns it; its items act on the document active() names
// (none: nothing).
QMenu* AddHighlightingMenu(QMenu& options, QObject& owner,
                           const std::function<TChildWindow*()>& active);

}  // namespace zyn
