/*
 * Edits a compensator through a table of elements, a gain box and presets, without applying any
 * change itself. Each edit copies shown_, alters the copy and passes it to the owner's change
 * request; the new values become shown_ only when the owner calls ShowCompensator. That call also
 * fills rows_, which ties a table row to a list and an index in shown_, so the two must be updated
 * together. Undo and redo are only passed on, since the history is the owner's. Input that is
 * refused is answered with a message box and overwritten with the values still in force.
 */
#include "design/dialog/compensator_form.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>
#include <optional>

#include "format/number_format.h"
#include "help/help_look.h"
#include "input/transfer_function.h"
#include "platform/clipboard.h"
#include "platform/message_box.h"

namespace vireo {

namespace {

constexpr int SigmaColumn = 1;
constexpr int OmegaColumn = 2;

// Indexed by the preset combo's current row, so the order must match the captions added in the
// constructor: row 3 is PD in both.
constexpr CompensatorPreset Presets[] = {CompensatorPreset::Lead, CompensatorPreset::Lag,
                                         CompensatorPreset::PI,   CompensatorPreset::PD,
                                         CompensatorPreset::PID,  CompensatorPreset::Notch};

QString KindName(CompensatorElementKind kind) {
  switch (kind) {
    case CompensatorElementKind::RealZero:
      return "Zero";
    case CompensatorElementKind::RealPole:
      return "Pole";
    case CompensatorElementKind::ZeroPair:
      return "Zero pair";
    case CompensatorElementKind::PolePair:
      return "Pole pair";
  }
  return {};
}

bool IsPair(CompensatorElementKind kind) {
  return kind == CompensatorElementKind::ZeroPair || kind == CompensatorElementKind::PolePair;
}

// CellEdited reads both cells of a pair back even when only one was edited, so this text has to
// parse to the very same double, or the untouched value would drift.
QString NumberText(double value) {
  return QString::fromStdString(FormatRoundTrip(value));
}

QTableWidgetItem* FixedItem(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(item->flags() & ~Qt::ItemIsEditable);
  return item;
}

// A value typed in a cell or the gain box: a finite number, read as the window's number
// boxes read one.
std::optional<double> FiniteNumber(const QString& text) {
  // The finite test keeps infinities and NaN out of the compensator; a NaN would also pass the "<=
  // 0" checks of the callers, as its comparisons are false.
  const std::optional<double> value = ParseNumberBox(text.toStdString());
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

QPushButton* NamedButton(const QString& caption, const char* name, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in the gain box
  // would then click one of them as well as finish the edit.
  button->setAutoDefault(false);
  return button;
}

}  // namespace

// All three requests must be set before the form is used, because calling an empty std::function
// throws.
TCompensatorForm::TCompensatorForm(Requests requests, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      requests_(std::move(requests)) {
  setObjectName("CompensatorForm");
  setWindowTitle("Compensator");
  // Not modal, so the owner's window stays usable while the form is open, and ShowCompensator may
  // be called at any time in between.
  setModal(false);
  setFont(FormFont());

  table_ = new QTableWidget(0, 3, this);
  table_->setObjectName("ElementsTable");
  table_->setHorizontalHeaderLabels(
      {"Element", QString::fromUtf8("\u03C3 (real part)"), QString::fromUtf8("\u03C9 (pair)")});
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  table_->verticalHeader()->hide();
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setMinimumHeight(150);
  // Answered once the table has closed its editor: the owner's recalculation lets window
  // messages run, which must not reach the editor while it commits.
  connect(table_, &QTableWidget::cellChanged, this, &TCompensatorForm::CellEdited,
          Qt::QueuedConnection);

  auto* gainLabel = new QLabel("&Gain factor", this);
  gainLabel->setObjectName("GainLabel");
  gain_ = new QLineEdit(this);
  gain_->setObjectName("GainEdit");
  gainLabel->setBuddy(gain_);
  // Queued like the table's signal, so GainEdited, which may open a message box or start the
  // owner's recalculation, runs after the line edit has finished with its own event.
  connect(gain_, &QLineEdit::editingFinished, this, &TCompensatorForm::GainEdited,
          Qt::QueuedConnection);

  addKind_ = new QComboBox(this);
  addKind_->setObjectName("AddKindCombo");
  for (const CompensatorElementKind kind :
       {CompensatorElementKind::RealZero, CompensatorElementKind::RealPole,
        CompensatorElementKind::ZeroPair, CompensatorElementKind::PolePair}) {
    // The kind travels as item data, so AddButtonClick does not depend on the order of the
    // entries.
    addKind_->addItem(KindName(kind), static_cast<int>(kind));
  }
  QPushButton* add = NamedButton("&Add", "AddButton", this);
  QPushButton* remove = NamedButton("Re&move", "RemoveButton", this);
  connect(add, &QPushButton::clicked, this, &TCompensatorForm::AddButtonClick);
  connect(remove, &QPushButton::clicked, this, &TCompensatorForm::RemoveButtonClick);

  preset_ = new QComboBox(this);
  preset_->setObjectName("PresetCombo");
  // Filled before currentIndexChanged is connected below, so the first entry becoming current
  // calls nothing yet.
  for (const char* name : {"Lead", "Lag", "PI", "PD", "PID", "Notch"}) preset_->addItem(name);
  QPushButton* insert = NamedButton("&Insert Preset", "InsertPresetButton", this);
  explanation_ = new QLabel(this);
  explanation_->setObjectName("ExplanationLabel");
  explanation_->setWordWrap(true);
  explanation_->setMinimumWidth(360);
  connect(insert, &QPushButton::clicked, this, &TCompensatorForm::InsertPresetButtonClick);
  connect(preset_, &QComboBox::currentIndexChanged, this, &TCompensatorForm::PresetComboChange);

  undo_ = NamedButton("Undo", "UndoButton", this);
  undo_->setToolTip("Ctrl+Z");
  redo_ = NamedButton("Redo", "RedoButton", this);
  redo_->setToolTip("Ctrl+Y");
  QPushButton* copy = NamedButton("Copy C(&s)", "CopyButton", this);
  QPushButton* close = NamedButton("Close", "CloseButton", this);
  connect(undo_, &QPushButton::clicked, this, [this] { requests_.undo(); });
  connect(redo_, &QPushButton::clicked, this, [this] { requests_.redo(); });
  connect(copy, &QPushButton::clicked, this, &TCompensatorForm::CopyButtonClick);
  // Closing only hides the form; its widgets and shown_ stay for the next time it is shown.
  connect(close, &QPushButton::clicked, this, &QDialog::hide);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(table_);
  auto* gainRow = new QHBoxLayout;
  gainRow->addWidget(gainLabel);
  gainRow->addWidget(gain_);
  gainRow->addStretch();
  layout->addLayout(gainRow);
  auto* editRow = new QHBoxLayout;
  editRow->addWidget(addKind_);
  editRow->addWidget(add);
  editRow->addWidget(remove);
  editRow->addStretch();
  layout->addLayout(editRow);
  auto* presetRow = new QHBoxLayout;
  presetRow->addWidget(preset_);
  presetRow->addWidget(insert);
  presetRow->addStretch();
  layout->addLayout(presetRow);
  layout->addWidget(explanation_);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(undo_);
  buttons->addWidget(redo_);
  buttons->addWidget(copy);
  buttons->addStretch();
  buttons->addWidget(close);
  layout->addLayout(buttons);
  // Fills in the explanation of the entry that became current before the signal was connected.
  PresetComboChange();
  // Starts from a default compensator with nothing to undo or redo, so shown_, rows_ and the table
  // agree before the owner's first call.
  ShowCompensator({}, false, false);
}

// The rows are rebuilt only when elements came or went: an edit of a cell is answered
// inside the table's own signal, where its items must stay.
void TCompensatorForm::ShowCompensator(const Compensator& compensator, bool canUndo, bool canRedo) {
  shown_ = compensator;
  std::vector<CompensatorElement> rows;
  std::vector<Complex> points;
  for (const CompensatorMark& mark : CompensatorMarks(compensator)) {
    if (!rows.empty() && rows.back() == mark.element) continue;  // a pair's lower member
    rows.push_back(mark.element);
    points.push_back(mark.point);
  }
  // Without the blocker each setText below would emit cellChanged and queue a CellEdited for a
  // value nobody typed. The table's model is not blocked, so the view still repaints.
  const QSignalBlocker quiet(table_);  // what is shown is no edit
  // Elements compare by kind and index, not by value: moving a zero from -1 to -2 keeps the rows,
  // while adding one, or an undo that puts a pole in place of a zero, rebuilds them.
  if (rows != rows_) {
    const int current = table_->currentRow();
    table_->setRowCount(0);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const int row = static_cast<int>(i);
      table_->insertRow(row);
      table_->setItem(row, 0, FixedItem(KindName(rows[i].kind)));
      table_->setItem(row, SigmaColumn, new QTableWidgetItem);
      // A real zero or pole gets an empty read-only item, not a missing one, since QTableWidget
      // lets the user edit a cell that has no item.
      table_->setItem(row, OmegaColumn,
                      IsPair(rows[i].kind) ? new QTableWidgetItem : FixedItem(""));
    }
    // Clearing the rows lost the current one, so it is set again by number. After the last of
    // three rows is removed, row 2 no longer exists and is not restored.
    if (current >= 0 && current < table_->rowCount()) table_->setCurrentCell(current, SigmaColumn);
    rows_ = rows;
  }
  // Runs for kept and rebuilt rows alike, so a refused text is replaced even when the compensator
  // is the same as before.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int row = static_cast<int>(i);
    table_->item(row, SigmaColumn)->setText(NumberText(points[i].re));
    if (IsPair(rows[i].kind)) table_->item(row, OmegaColumn)->setText(NumberText(points[i].im));
  }
  // No blocker is needed here: setText does not emit editingFinished, which comes from Enter or
  // from losing the focus.
  gain_->setText(NumberText(compensator.gain));
  undo_->setEnabled(canUndo);
  redo_->setEnabled(canRedo);
}

// Ctrl+Z and Ctrl+Y wherever the focus is in the dialog, but in the gain box, whose own
// undo they are.
void TCompensatorForm::keyPressEvent(QKeyEvent* event) {
  const QKeyCombination key = event->keyCombination();
  // The whole combination must match, so Ctrl+Shift+Z goes on to QDialog. The keys do not look at
  // whether the buttons are enabled, so the owner's undo and redo can be called with an empty
  // history.
  if (key == QKeyCombination(Qt::ControlModifier, Qt::Key_Z)) {
    requests_.undo();
    return;
  }
  if (key == QKeyCombination(Qt::ControlModifier, Qt::Key_Y)) {
    requests_.redo();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TCompensatorForm::RequestChange(const Compensator& next) {
  requests_.change(next);
}

// Shows the message, then writes shown_ back over the rejected text. The form holds no other
// record of whether undo and redo are possible, so the buttons' present state is passed back in.
void TCompensatorForm::Refused(const std::string& text) {
  ShowMessageBox(text, "INVALID COMPENSATOR VALUE", MB_ERROR);
  ShowCompensator(shown_, undo_->isEnabled(), redo_->isEnabled());
}

void TCompensatorForm::CellEdited(int row, int) {
  // The signal is queued, so the table may have been rebuilt with fewer rows since it was sent.
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  const CompensatorElement element = rows_[static_cast<std::size_t>(row)];
  const std::optional<double> sigma = FiniteNumber(table_->item(row, SigmaColumn)->text());
  if (!sigma) {
    Refused("The Real Part Must Be a Number");
    return;
  }
  double omega = 0.0;
  if (IsPair(element.kind)) {
    const std::optional<double> typed = FiniteNumber(table_->item(row, OmegaColumn)->text());
    if (!typed || *typed <= 0) {
      Refused("The Imaginary Part of a Pair Must Be a Number Above 0");
      return;
    }
    omega = *typed;
  }
  // For a pair, omega is also passed as the least value, so the typed number is kept exactly,
  // however small. For a real element omega stays 0 and WithElementAt uses only sigma.
  const Compensator next = WithElementAt(shown_, element, {*sigma, omega}, omega);
  // Typing -1.50 over -1.5 gives an equal compensator, and no request goes out, so no
  // recalculation is asked for.
  if (next != shown_) RequestChange(next);
}

void TCompensatorForm::GainEdited() {
  const std::optional<double> gain = FiniteNumber(gain_->text());
  // The gain limits choose the sign of the loop's gain.
  if (!gain || *gain <= 0) {
    Refused("The Gain Factor Must Be a Number Above 0");
    return;
  }
  // editingFinished can come for Enter and again when the focus leaves; once the owner has shown
  // the new gain, the second one ends here.
  if (*gain == shown_.gain) return;
  Compensator next = shown_;
  next.gain = *gain;
  RequestChange(next);
}

// The new element goes to the end of its own list, not of the table: with one real pole present,
// an added real zero appears in the row above it. A pair is stored as one member, -1 + 1j, its
// mirror being implied.
void TCompensatorForm::AddButtonClick() {
  Compensator next = shown_;
  switch (static_cast<CompensatorElementKind>(addKind_->currentData().toInt())) {
    case CompensatorElementKind::RealZero:
      next.realZeros.push_back(-1.0);
      break;
    case CompensatorElementKind::RealPole:
      next.realPoles.push_back(-1.0);
      break;
    case CompensatorElementKind::ZeroPair:
      next.zeroPairs.emplace_back(-1.0, 1.0);
      break;
    case CompensatorElementKind::PolePair:
      next.polePairs.emplace_back(-1.0, 1.0);
      break;
  }
  RequestChange(next);
}

void TCompensatorForm::RemoveButtonClick() {
  const int row = table_->currentRow();
  // currentRow is -1 while no row is current, and the button then does nothing.
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  const CompensatorElement element = rows_[static_cast<std::size_t>(row)];
  Compensator next = shown_;
  // The index is not checked against the list: it is in range because ShowCompensator takes rows_
  // and shown_ from the same compensator.
  const auto erase = [&](auto& list) { list.erase(list.begin() + element.index); };
  switch (element.kind) {
    case CompensatorElementKind::RealZero:
      erase(next.realZeros);
      break;
    case CompensatorElementKind::RealPole:
      erase(next.realPoles);
      break;
    case CompensatorElementKind::ZeroPair:
      erase(next.zeroPairs);
      break;
    case CompensatorElementKind::PolePair:
      erase(next.polePairs);
      break;
  }
  RequestChange(next);
}

void TCompensatorForm::PresetComboChange() {
  // An index of -1, which a combo box gives when nothing is selected, falls back to the first
  // preset.
  const CompensatorPreset preset = Presets[std::max(0, preset_->currentIndex())];
  explanation_->setText(QString::fromStdString(PresetOf(preset).explanation));
}

void TCompensatorForm::InsertPresetButtonClick() {
  const CompensatorPreset preset = Presets[std::max(0, preset_->currentIndex())];
  // Combined with shown_ and not put in its place, so the elements already there take part in the
  // result.
  RequestChange(Combined(shown_, PresetOf(preset).element));
}

// Both forms, one a line: the factored one for a report, the other for vireo-cli.
void TCompensatorForm::CopyButtonClick() {
  CopyTextToClipboard(FactoredCompensatorText(shown_) + "\n" + CompensatorText(shown_) + "\n");
}

}  // namespace vireo
