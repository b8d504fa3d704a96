#pragma once

#include <QWidget>
#include <optional>

#include "design/requirements.h"
#include "live/live_responses.h"

class QLabel;

namespace vireo {

class LivePlotView;

// Design > Live Responses: a window of its own beside the main window, resizable, with the
// closed-loop step response of the selected gain (the requirement limits drawn on it), the
// open-loop Bode magnitude and phase, and their figures written beside them. It only draws
// what it is given; the main window computes the responses after every change.
class TLiveResponsesForm : public QWidget {
  Q_OBJECT
 public:
  explicit TLiveResponsesForm(QWidget* parent = nullptr);

  // The responses of the selected gain, with the limits of the requirements stated.
  void ShowResponses(LiveResponses responses, const Requirements& requirements);
  // While there is no locus on screen there is no gain to show.
  void ShowNoLocus();

  // What the window shows: the responses, none while there is no locus.
  const std::optional<LiveResponses>& Responses() const { return responses_; }

 signals:
  // The user closed the window.
  void Closed();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  LivePlotView* step_ = nullptr;
  LivePlotView* magnitude_ = nullptr;
  LivePlotView* phase_ = nullptr;
  QLabel* figures_ = nullptr;
  std::optional<LiveResponses> responses_;
};

}  // namespace vireo
