// The Font dialog: fixed-pitch families, style, size, effects and a sample.
#include "editor/app/dialogs/FixedFontDialog.h"

#include "editor/app/dialogs/InputRules.h"
#include "editor/engine/ZynExceptions.h"
#include "editor/widget/QtFontColor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace zyn {

namespace {

// Lets the user choose a fixed-pitch font with style, size, effects and colour. The constructor
// fills the lists, sets the fields from the initial font and only then connects them to
// UpdateSample. The widgets hold the only state: SelectedFont rebuilds a font from them on each
// call, for the sample and OK button as well as for the result of AskFixedFont. Family and size
// each pair an edit field with a list; the field is what counts, and the list is a way to fill it.
struct TNamedColor {
  const char* Name;
  TZynColor Color;
};

// The sixteen colours of the desktop's basic palette.
constexpr TNamedColor namedColors[] = {
    {QT_TRANSLATE_NOOP("zyn::TFixedFontDialog", "Black"), RgbColor(0, 0, 0)},
    {QT_TRANSLATE_NOOP("zyn::TFixedFontDialog", "Maroon"), RgbColor(128, 0, 0)},
    {QT_TRANSLATE_NOOP("zyn::TFixedFontDialog", "Green"), RgbColor(0, 128, 0)},
    {QT_TRANSLATE_NOOP("zyn::TFixedFontDialog", "Olive"), RgbColor(128, 128, 0)},
    {QT_TRANSLATE_NOOP("zyn::TFixedFontDialog", "Navy"), RgbColor(0, 0, 128)},
    {QT_TRANSLATE_NOOP("zyn::TFixedFontDialog", "Purple"), RgbColor(128, 0, 128)},
    {QT_TRANSLATE_NOOP("zyn::TFixedFontDialog", "Teal"), RgbColor(0, 128, 128)},
    {QT_TRANSLATE_NOOP("zyn::TFixedFontDialog", "Gray"), RgbColor(128, 128, 128)},
    {QT_TRANSLATE_NOOP("zyn::TFixedFontDialog", "Silver"), RgbColor(192, 192, 192)},
    {QT_TRANSLATE_NOOP("zyn::TFixedFontDialog", "Red"), RgbColor(255, 0, 0)},
    {QT_TRANSLATE_NOOP("zyn::TFixedFontDialog", "Lime"), RgbColor(0, 255, 0)},
    {QT_TRANSLATE_NOOP("zyn::TFixedFontDialog", "Yellow"), RgbColor(255, 255, 0)},
    {QT_TRANSLATE_NOOP("zyn::TFixedFontDialog", "Blue"), RgbColor(0, 0, 255)},
    {QT_TRANSLATE_NOOP("zyn::TFixedFontDialog", "Fuchsia"), RgbColor(255, 0, 255)},
    {QT_TRANSLATE_NOOP("zyn::TFixedFontDialog", "Aqua"), RgbColor(0, 255, 255)},
    {QT_TRANSLATE_NOOP("zyn::TFixedFontDialog", "White"), RgbColor(255, 255, 255)},
};

// The style list's rows in the order of their bold and italic bits.
const char* const styleNames[] = {QT_TRANSLATE_NOOP("zyn::TFixedFontDialog", "Regular"),
                                  QT_TRANSLATE_NOOP("zyn::TFixedFontDialog", "Bold"),
                                  QT_TRANSLATE_NOOP("zyn::TFixedFontDialog", "Italic"),
                                  QT_TRANSLATE_NOOP("zyn::TFixedFontDialog", "Bold Italic")};

const int sizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

// A list beside an edit field: picking a row fills the field, typing selects the matching row.
void Couple(QLineEdit* edit, QListWidget* list) {
  // The empty text sent when no row is current must not wipe the field. A row that differs from
  // the field only in letter case leaves the typed text alone; SelectedFont takes the list's
  // spelling later.
  QObject::connect(list, &QListWidget::currentTextChanged, edit, [edit](const QString& text) {
    if (!text.isEmpty() && edit->text().compare(text, Qt::CaseInsensitive) != 0)
      edit->setText(text);
  });
  // textEdited comes from the user's typing and not from setText, so a field filled by the handler
  // above does not come back here. MatchFixedString compares whole texts without regard to case:
  // "1" does not select "10".
  QObject::connect(edit, &QLineEdit::textEdited, list, [list](const QString& text) {
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchFixedString);
    if (found.isEmpty()) {
      const QSignalBlocker quiet(list);
      list->clearSelection();
      return;
    }
    // Blocked so that a row selected because of typing is not reported as a row the user picked.
    const QSignalBlocker quiet(list);
    list->setCurrentItem(found.front());
    list->scrollToItem(found.front());
  });
}

}  // namespace

TFixedFontDialog::TFixedFontDialog(const TZynFont& initial, QWidget* parent)
    : QDialog(parent),
      familyEdit_(new QLineEdit),
      familyList_(new QListWidget),
      styleList_(new QListWidget),
      sizeEdit_(new QLineEdit),
      sizeList_(new QListWidget),
      strikeOut_(new QCheckBox(tr("Stri&keout"))),
      underline_(new QCheckBox(tr("&Underline"))),
      color_(new QComboBox),
      sample_(new QLabel(QStringLiteral("AaBbYyZz"))) {
  setWindowTitle(tr("Font"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  for (const std::string& family : FixedFontFamilies())
    familyList_->addItem(QString::fromStdString(family));
  // The tables only mark their names for translation; tr looks them up here, at run time, in this
  // dialog's context.
  for (const char* name : styleNames) styleList_->addItem(tr(name));
  for (const int size : sizes) sizeList_->addItem(QString::number(size));
  // A colour that is none of the basic ones (the desktop's text colour) keeps a row of its own.
  bool named = false;
  for (const TNamedColor& c : namedColors) {
    // The colour travels as the row's data, so SelectedFont does not depend on the translated name
    // or the row number.
    color_->addItem(tr(c.Name), c.Color);
    named = named || c.Color == initial.Color;
  }
  // With this extra row findData below always has a match. An initial colour of RGB 10, 20, 30,
  // for example, is in no table row and gets row 0, ahead of the sixteen named ones.
  if (!named) color_->insertItem(0, tr("Default"), initial.Color);
  color_->setCurrentIndex(color_->findData(initial.Color));

  auto* effects = new QGroupBox(tr("Effects"));
  auto* effectsLayout = new QVBoxLayout(effects);
  effectsLayout->addWidget(strikeOut_);
  effectsLayout->addWidget(underline_);
  auto* colorLabel = new QLabel(tr("&Color:"));
  colorLabel->setBuddy(color_);
  effectsLayout->addWidget(colorLabel);
  effectsLayout->addWidget(color_);
  auto* sampleBox = new QGroupBox(tr("Sample"));
  auto* sampleLayout = new QVBoxLayout(sampleBox);
  sample_->setAlignment(Qt::AlignCenter);
  sample_->setMinimumSize(180, 60);
  sampleLayout->addWidget(sample_);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  // UpdateSample dereferences ok_, so it must be set before the first call at the end of the
  // constructor.
  ok_ = buttons->button(QDialogButtonBox::Ok);
  auto* grid = new QGridLayout(this);
  const auto label = [](const QString& text, QWidget* buddy) {
    auto* l = new QLabel(text);
    l->setBuddy(buddy);
    return l;
  };
  grid->addWidget(label(tr("&Font:"), familyEdit_), 0, 0);
  grid->addWidget(label(tr("Font st&yle:"), styleList_), 0, 1);
  grid->addWidget(label(tr("&Size:"), sizeEdit_), 0, 2);
  grid->addWidget(familyEdit_, 1, 0);
  grid->addWidget(styleList_, 1, 1, 2, 1);
  grid->addWidget(sizeEdit_, 1, 2);
  grid->addWidget(familyList_, 2, 0);
  grid->addWidget(sizeList_, 2, 2);
  grid->addWidget(effects, 3, 0);
  grid->addWidget(sampleBox, 3, 1, 1, 2);
  grid->addWidget(buttons, 4, 0, 1, 3);
  familyList_->setMinimumWidth(200);
  sizeList_->setMaximumWidth(70);
  sizeEdit_->setMaximumWidth(70);
  styleList_->setMaximumWidth(120);

  Couple(familyEdit_, familyList_);
  Couple(sizeEdit_, sizeList_);
  familyEdit_->setText(QString::fromStdString(initial.Name));
  // setText does not emit textEdited, so the signal is raised by hand to let Couple select the
  // matching row. This works only after the Couple calls above.
  emit familyEdit_->textEdited(familyEdit_->text());
  sizeEdit_->setText(QString::number(initial.Size));
  emit sizeEdit_->textEdited(sizeEdit_->text());
  // Bold counts 1 and italic 2, which gives the row in styleNames: both together make row 3, "Bold
  // Italic".
  styleList_->setCurrentRow((initial.Style & fsBold ? 1 : 0) + (initial.Style & fsItalic ? 2 : 0));
  strikeOut_->setChecked(initial.Style & fsStrikeOut);
  underline_->setChecked(initial.Style & fsUnderline);

  // Connected only after the fields are filled, so no update runs on half-set values; the call at
  // the end makes the first sample. The family and size lists need no connection of their own
  // because they act through their edit fields.
  for (QLineEdit* edit : {familyEdit_, sizeEdit_})
    connect(edit, &QLineEdit::textChanged, this, &TFixedFontDialog::UpdateSample);
  connect(styleList_, &QListWidget::currentRowChanged, this, &TFixedFontDialog::UpdateSample);
  for (QCheckBox* box : {strikeOut_, underline_})
    connect(box, &QCheckBox::toggled, this, &TFixedFontDialog::UpdateSample);
  connect(color_, &QComboBox::currentIndexChanged, this, &TFixedFontDialog::UpdateSample);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  UpdateSample();
}

TZynFont TFixedFontDialog::SelectedFont() const {
  TZynFont font;
  font.Name = familyEdit_->text().trimmed().toStdString();
  for (const std::string& family : FixedFontFamilies()) {
    // Typing "courier new" yields "Courier New" if the list spells it so. Without a match the
    // trimmed text set above stays.
    if (QString::fromStdString(family).compare(familyEdit_->text().trimmed(),
                                               Qt::CaseInsensitive) == 0) {
      font.Name = family;
      break;
    }
  }
  // Text that is no number, such as "12pt", becomes size 0, which UpdateSample treats as unusable.
  font.Size = ParseDecimal(sizeEdit_->text().toStdString()).value_or(0);
  // currentRow is -1 when no row is current. Used as it is, -1 has both bits set and would mean
  // bold italic; 0 means regular.
  const int row = std::max(styleList_->currentRow(), 0);
  // Reverses the constructor's row sum: row 2 has only the second bit set and gives italic alone.
  font.Style = static_cast<TZynFontStyles>((row & 1 ? fsBold : 0) | (row & 2 ? fsItalic : 0) |
                                           (strikeOut_->isChecked() ? fsStrikeOut : 0) |
                                           (underline_->isChecked() ? fsUnderline : 0));
  font.Color = color_->currentData().toInt();
  return font;
}

void TFixedFontDialog::UpdateSample() {
  const TZynFont font = SelectedFont();
  // A size the dialog cannot take keeps OK off; every positive size is taken.
  ok_->setEnabled(font.Size > 0 && !font.Name.empty());
  // The sample keeps its last usable font while the size field is empty or being retyped.
  if (font.Size <= 0) return;
  TZynFont shown = font;
  // Only the copy for the sample is capped, so that a typed 400 does not blow up the dialog;
  // SelectedFont still returns 400.
  shown.Size = std::min(shown.Size, 72);
  sample_->setFont(ToQFont(shown));
  QPalette palette = sample_->palette();
  palette.setColor(QPalette::WindowText, ToQColor(font.Color, palette));
  sample_->setPalette(palette);
}

std::optional<TZynFont> AskFixedFont(QWidget* parent, const TZynFont& initial,
                                     const TRunDialog& run) {
  TFixedFontDialog dialog(initial, parent);
  if (RunModal(run, dialog) != QDialog::Accepted) return {};
  const TZynFont chosen = dialog.SelectedFont();
  // The editor's own check, with its own error, before anything changes.
  TZynFixedFont probe;
  // The probe is thrown away. When Assign raises, the exception leaves before the return, so the
  // caller receives no font to apply.
  probe.Assign(chosen);
  return chosen;
}

}  // namespace zyn
