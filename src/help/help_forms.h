#pragma once

#include "help/help_dialog.h"
#include "help/searchable_help_dialog.h"

class QTimer;

namespace vireo {

// The eleven help dialogs. Each is its design (help_forms.cpp) on the shared shape of
// HelpDialog; only the few with controls of their own add to it.

class TEnteringOpenLoopFunctionForm : public HelpDialog {
  Q_OBJECT
 public:
  explicit TEnteringOpenLoopFunctionForm(QWidget* parent = nullptr);
};

class TUsingButtonsForm : public SearchableHelpDialog {
  Q_OBJECT
 public:
  explicit TUsingButtonsForm(QWidget* parent = nullptr);
};

// Opens centred on its parent (the main window) by its own computation.
class TBodePhaseDeltaForm : public HelpDialog {
  Q_OBJECT
 public:
  explicit TBodePhaseDeltaForm(QWidget* parent = nullptr);

  // Top left of a dialog frame of size `dialog` centred on the frame `mainWindow`:
  // main corner + main size / 2 - dialog size / 2, integer divisions.
  static QPoint CentredOn(const QRect& mainWindow, QSize dialog);

 protected:
  void Activate() override;
};

// Its Copy All button copies the whole help text and flashes the text for 100 ms.
class TBodeCaptureForm : public HelpDialog {
  Q_OBJECT
 public:
  explicit TBodeCaptureForm(QWidget* parent = nullptr);

  QPushButton* BodeCopyButton() const { return copyButton_; }
  QTimer* BodeTimer() const { return timer_; }

  void BodeCopyButtonClick();
  void BodeTimerTimer();

 private:
  QPushButton* copyButton_ = nullptr;
  QTimer* timer_ = nullptr;
};

class TResidualGainForm : public HelpDialog {
  Q_OBJECT
 public:
  explicit TResidualGainForm(QWidget* parent = nullptr);
};

class TEstDampingForm : public HelpDialog {
  Q_OBJECT
 public:
  explicit TEstDampingForm(QWidget* parent = nullptr);
};

class TGainLimitsForm : public HelpDialog {
  Q_OBJECT
 public:
  explicit TGainLimitsForm(QWidget* parent = nullptr);
};

class TPlottingColorForm : public HelpDialog {
  Q_OBJECT
 public:
  explicit TPlottingColorForm(QWidget* parent = nullptr);
};

class TPlottingDensityForm : public HelpDialog {
  Q_OBJECT
 public:
  explicit TPlottingDensityForm(QWidget* parent = nullptr);
};

class TZoomingForm : public HelpDialog {
  Q_OBJECT
 public:
  explicit TZoomingForm(QWidget* parent = nullptr);
};

class TDesignForm : public HelpDialog {
  Q_OBJECT
 public:
  explicit TDesignForm(QWidget* parent = nullptr);
};

class TLocusMethodForm : public SearchableHelpDialog {
  Q_OBJECT
 public:
  explicit TLocusMethodForm(QWidget* parent = nullptr);
};

}  // namespace vireo
