/*
 * Asks for four optional limits in a modal dialog of fixed layout. AskRequirements fills the rows
 * from the current requirements and runs the dialog; OkButtonClick gathers the texts, has them
 * read, and leaves the result in read_ for AskRequirements to return. A text that can't be read
 * keeps the dialog open. Meanwhile each change of a value or of the settling band calls
 * UpdateRules, which rewrites the overshoot and settling rules with their present boundary.
 */
#include "design/dialog/requirements_form.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <variant>

#include "design/requirement_entry.h"
#include "help/help_look.h"
#include "platform/message_box.h"

namespace vireo {

namespace {

constexpr int FormWidth = 440;
// Rows start at 12, 74, 136 and 198, and the buttons at 266. With a height of 25 they end at 291,
// inside the form's 300, so a further row means changing the factor 4 in both sums.
constexpr int RowHeight = 62;

template <typename Control>
Control* Placed(Control* control, const QString& name, int x, int y, int w, int h) {
  control->setObjectName(name);
  control->setGeometry(x, y, w, h);
  return control;
}

std::string Text(const QLineEdit* edit) {
  return edit->text().toStdString();
}

}  // namespace

// Builds one row at height `top` and names its controls from `name`: "Overshoot" gives
// OvershootCheckBox, OvershootEdit, OvershootUnitLabel and OvershootRuleLabel. The controls belong
// to the dialog as their parent; Row only points to them.
TRequirementsForm::Row TRequirementsForm::AddRow(const char* name, const QString& caption,
                                                 const QString& unit, const QString& rule,
                                                 int top) {
  const QString base = QString::fromLatin1(name);
  Row row;
  row.check = Placed(new QCheckBox(caption, this), base + "CheckBox", 12, top, 190, 19);
  row.value = Placed(new QLineEdit(this), base + "Edit", 206, top - 1, 80, 21);
  Placed(new QLabel(unit, this), base + "UnitLabel", 292, top + 1, 30, 17);
  row.rule = Placed(new QLabel(rule, this), base + "RuleLabel", 30, top + 22, FormWidth - 42, 32);
  row.rule->setWordWrap(true);
  // The bare rule is kept beside the text shown, so UpdateRules can start from it each time
  // instead of adding one boundary after another.
  row.rule->setProperty("rule", rule);
  row.value->setEnabled(false);
  connect(row.check, &QCheckBox::toggled, row.value, &QWidget::setEnabled);
  connect(row.value, &QLineEdit::textChanged, this, [this] { UpdateRules(); });
  return row;
}

TRequirementsForm::TRequirementsForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setObjectName("RequirementsForm");
  setWindowTitle("Requirements");
  setFixedSize(FormWidth, 12 + 4 * RowHeight + 40);
  setFont(FormFont());
  // For P = 10 the rule gives 2.303 / 3.895, a damping ratio of about 0.59.
  overshoot_ = AddRow("Overshoot", "Maximum &overshoot", "%",
                      QString::fromUtf8("Overshoot P % \u2192 damping ratio \u03B6 \u2265 "
                                        "\u2212ln(P/100) / \u221A(\u03C0\u00B2 + ln\u00B2(P/100))"),
                      12);
  // For b = 2 and T = 2 s the rule gives ln 50 / 2, so Re s must be at most about -1.96.
  settling_ = AddRow("Settling", "Maximum &settling time", "s",
                     QString::fromUtf8("Settling within b % in T s \u2192 Re s \u2264 "
                                       "\u2212ln(100/b) / T, the envelope rule (3.91/T at 2 %)"),
                     12 + RowHeight);
  damping_ = AddRow("Damping", "Minimum &damping ratio", "",
                    QString::fromUtf8("Damping ratio \u03B6 \u2192 the poles lie within the "
                                      "rays at \u00B1arccos \u03B6 from the negative real axis"),
                    12 + 2 * RowHeight);
  frequency_ = AddRow("Frequency", "Minimum &natural frequency", "rad/s",
                      QString::fromUtf8("Natural frequency \u03C9n \u2192 |s| \u2265 \u03C9n"),
                      12 + 3 * RowHeight);
  // The settling band beside its time, and the boundaries of the values typed.
  Placed(new QLabel("within", this), "BandLabel", 318, 12 + RowHeight + 1, 40, 17);
  band_ = Placed(new QLineEdit(this), "BandEdit", 360, 12 + RowHeight - 1, 44, 21);
  Placed(new QLabel("%", this), "BandUnitLabel", 410, 12 + RowHeight + 1, 20, 17);
  // The band belongs to the settling row but is not part of its Row, so it needs its own enabling
  // here and its own lines in AskRequirements and OkButtonClick.
  band_->setEnabled(false);
  connect(settling_.check, &QCheckBox::toggled, band_, &QWidget::setEnabled);
  connect(band_, &QLineEdit::textChanged, this, [this] { UpdateRules(); });
  const int buttonsTop = 12 + 4 * RowHeight + 6;
  auto* clear =
      Placed(new QPushButton("C&lear All", this), "ClearAllButton", 12, buttonsTop, 75, 25);
  auto* ok = Placed(new QPushButton("OK", this), "OkButton", FormWidth - 168, buttonsTop, 75, 25);
  auto* cancel =
      Placed(new QPushButton("Cancel", this), "CancelButton", FormWidth - 87, buttonsTop, 75, 25);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &TRequirementsForm::OkButtonClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(clear, &QPushButton::clicked, this, &TRequirementsForm::ClearAllButtonClick);
}

// A rule ends with its boundary for the value typed, while the value is one.
void TRequirementsForm::UpdateRules() {
  const auto show = [](const Row& row, const std::string& now) {
    const QString rule = row.rule->property("rule").toString();
    row.rule->setText(now.empty() ? rule : rule + "; " + QString::fromStdString(now) + ".");
  };
  // Only these two rules get a boundary; those for damping and natural frequency stay as AddRow
  // wrote them. The settling rule depends on two boxes, which is why the band's textChanged leads
  // here too.
  show(overshoot_, OvershootRuleNow(Text(overshoot_.value)));
  show(settling_, SettlingRuleNow(Text(settling_.value), Text(band_)));
}

std::optional<Requirements> TRequirementsForm::AskRequirements(const Requirements& current) {
  const RequirementTexts texts = TextsOf(current);
  const auto show = [](const Row& row, bool checked, const std::string& value) {
    row.check->setChecked(checked);
    // toggled is emitted only when the check changes, so the enabled state is set directly and
    // does not depend on what the dialog held before.
    row.value->setEnabled(checked);
    row.value->setText(QString::fromStdString(value));
  };
  show(overshoot_, texts.overshoot, texts.overshootPercent);
  show(settling_, texts.settling, texts.settlingSeconds);
  show(damping_, texts.damping, texts.dampingRatio);
  show(frequency_, texts.frequency, texts.naturalFrequency);
  band_->setText(QString::fromStdString(texts.settlingBandPercent));
  band_->setEnabled(texts.settling);
  // setText emits nothing when the text is unchanged, so the rules are brought up to date once
  // more with all the values in place.
  UpdateRules();
  overshoot_.check->setFocus();
  // Drops the result of an earlier call. OkButtonClick sets read_ just before accept(), so an
  // accepted dialog has a value to return.
  read_.reset();
  if (exec() != QDialog::Accepted) return std::nullopt;
  return read_;
}

void TRequirementsForm::OkButtonClick() {
  RequirementTexts texts;
  texts.overshoot = overshoot_.check->isChecked();
  texts.overshootPercent = Text(overshoot_.value);
  texts.settling = settling_.check->isChecked();
  texts.settlingSeconds = Text(settling_.value);
  texts.settlingBandPercent = Text(band_);
  texts.damping = damping_.check->isChecked();
  texts.dampingRatio = Text(damping_.value);
  texts.frequency = frequency_.check->isChecked();
  texts.naturalFrequency = Text(frequency_.value);
  // The texts of unchecked rows are passed on too, along with their check states; ReadRequirements
  // gets both.
  const auto read = ReadRequirements(texts);
  if (const auto* error = std::get_if<UserError>(&read)) {
    ShowMessageBox(error->text, error->caption, MB_ERROR);
    // Returning without accept() leaves exec() running with the typed texts untouched, so the user
    // can correct them.
    return;
  }
  read_ = std::get<Requirements>(read);
  accept();
}

// Only clears the checks, which disables the boxes through toggled. The typed values remain and
// come back into use when a row is checked again, and nothing is handed over until OK.
void TRequirementsForm::ClearAllButtonClick() {
  for (const Row* row : {&overshoot_, &settling_, &damping_, &frequency_}) {
    row->check->setChecked(false);
  }
}

}  // namespace vireo
