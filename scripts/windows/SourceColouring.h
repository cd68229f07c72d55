// Colours the source box of the script forms by the language of the script's extension.
#pragma once

#include "common/SyntaxLanguage.h"
#include "scripts/reports/ScriptLanguage.h"

#include <QSyntaxHighlighter>

#include <memory>
#include <string>

class QPlainTextEdit;

namespace zyn {

class TSourceColouring final : public QSyntaxHighlighter {
  Q_OBJECT
public:
  // Colours box's text; it stays plain until an extension names a language.
  explicit TSourceColouring(QPlainTextEdit& box);
  ~TSourceColouring() override;

  // The script's extension ("C", ".py", "sh ") names the language; an unknown one, none.
  void SetExtension(const QString& extension);
  [[nodiscard]] const std::string& Language() const { return language_; }

protected:
  void highlightBlock(const QString& text) override;
  // A new palette (a dark desktop theme, a style sheet applied as the box is shown) colours
  // the text again from the table that suits it.
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QPlainTextEdit& box_;
  std::string language_;
  std::unique_ptr<TSyntaxLanguage> engine_;
};

}  // namespace zyn
