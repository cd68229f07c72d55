// The source box of the script forms: Unicode text in the desktop's fixed-pitch font with
// tabs shown, holding at most as many characters as a script's source (its line ends counted
// as the CR LF pairs they are stored as). An insertion that would go beyond is refused whole.
#pragma once

#include <QPlainTextEdit>

#include <cstddef>
#include <string>

namespace zyn {

class TSourceBox final : public QPlainTextEdit {
  Q_OBJECT
public:
  explicit TSourceBox(std::size_t limit, QWidget* parent = nullptr);

  // The text in the form the record stores (lines separated by CR LF), and back.
  [[nodiscard]] std::string StoredText() const;
  void SetStoredText(const std::string& source);
  // Characters of the text as stored.
  [[nodiscard]] std::size_t StoredLength() const;
  [[nodiscard]] std::size_t Limit() const { return limit_; }

signals:
  // An insertion was refused: the text would have become `wouldBe` characters long.
  void Refused(qulonglong wouldBe);

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;

private:
  // Whether replacing the selection by text keeps within the limit; says so when not.
  bool Fits(const QString& text);

  std::size_t limit_;
};

}  // namespace zyn
