#pragma once

#include <QDialog>
#include <functional>
#include <vector>

#include "design/compensator.h"
#include "design/compensator_marks.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vireo {

// Design > Compensator: the compensator in series with the plant, each real zero and pole
// and each complex pair (σ ± jω) a row of the table, edited in place, and its gain factor.
// Rows are added and removed, presets insert a typical element and say what it does, and
// every change is handed to the owner, who recalculates, keeps the history for undo and
// redo, and shows the compensator now in force. The form itself never changes what it
// shows until the owner does.
class TCompensatorForm : public QDialog {
  Q_OBJECT
 public:
  struct Requests {
    std::function<void(const Compensator&)> change;
    std::function<void()> undo;
    std::function<void()> redo;
  };
  TCompensatorForm(Requests requests, QWidget* parent = nullptr);

  // Shows `compensator` in the table and the gain box, and whether there is a change to
  // undo or redo.
  void ShowCompensator(const Compensator& compensator, bool canUndo, bool canRedo);

  void AddButtonClick();
  void RemoveButtonClick();
  void InsertPresetButtonClick();
  void CopyButtonClick();
  void PresetComboChange();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void CellEdited(int row, int column);
  void GainEdited();
  void Refused(const std::string& text);
  void RequestChange(const Compensator& next);

  Requests requests_;
  Compensator shown_;
  std::vector<CompensatorElement> rows_;  // the element of each row of the table
  QTableWidget* table_ = nullptr;
  QLineEdit* gain_ = nullptr;
  QComboBox* addKind_ = nullptr;
  QComboBox* preset_ = nullptr;
  QLabel* explanation_ = nullptr;
  QPushButton* undo_ = nullptr;
  QPushButton* redo_ = nullptr;
};

}  // namespace vireo
