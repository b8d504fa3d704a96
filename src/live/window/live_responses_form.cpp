/*
 * Shows three plots stacked beside a column of figures, in a window of its own. It is either
 * filled from a set of responses or put into a state where plots and figures alike say that there
 * is no locus; it starts in the latter. The plots and the text are derived from the same
 * responses, which the form then keeps.
 */
#include "live/window/live_responses_form.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <string>
#include <vector>

#include "live/live_plots.h"
#include "live/window/live_plot_view.h"

namespace vireo {

namespace {

const char* const NoLocusText = "No root locus on screen: press Calculate to see the responses.";

QString Joined(const std::vector<std::string>& lines) {
  QStringList list;
  for (const std::string& line : lines) list << QString::fromStdString(line);
  return list.join('\n');
}

// The title is set at once because ShowNoLocus reuses each view's plot and changes only its
// message. The parent owns the view.
LivePlotView* MakePlotView(QWidget* parent, const char* name, const char* title) {
  auto* view = new LivePlotView(parent);
  view->setObjectName(name);
  LivePlot plot;
  plot.title = title;
  view->SetPlot(std::move(plot));
  return view;
}

}  // namespace

TLiveResponsesForm::TLiveResponsesForm(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("LiveResponsesForm");
  setWindowTitle("Live Responses");
  step_ = MakePlotView(this, "StepPlotView", StepPlotTitle);
  magnitude_ = MakePlotView(this, "MagnitudePlotView", MagnitudePlotTitle);
  phase_ = MakePlotView(this, "PhasePlotView", PhasePlotTitle);
  figures_ = new QLabel(this);
  figures_->setObjectName("LiveFiguresLabel");
  figures_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  figures_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  figures_->setMinimumWidth(280);

  auto* plots = new QVBoxLayout;
  // Spare height is shared 3:2:2, which favours the step response.
  plots->addWidget(step_, 3);
  plots->addWidget(magnitude_, 2);
  plots->addWidget(phase_, 2);
  auto* layout = new QHBoxLayout(this);
  // Only the plots have a stretch factor, so they take the extra width when the window grows.
  layout->addLayout(plots, 1);
  layout->addWidget(figures_);
  resize(960, 720);
  // Comes last, since it needs the three views and the label to exist.
  ShowNoLocus();
}

void TLiveResponsesForm::ShowResponses(LiveResponses responses, const Requirements& requirements) {
  step_->SetPlot(StepPlot(responses, requirements));
  magnitude_->SetPlot(MagnitudePlot(responses));
  phase_->SetPlot(PhasePlot(responses));
  figures_->setText(Joined(LiveFiguresText(responses)));
  // The move must follow the calls above, which still read `responses`.
  responses_ = std::move(responses);
}

void TLiveResponsesForm::ShowNoLocus() {
  responses_.reset();
  for (LivePlotView* view : {step_, magnitude_, phase_}) {
    // The copy keeps the title and the old curve, but a plot with a message is painted without its
    // curve.
    LivePlot plot = view->Plot();
    plot.message = NoLocusText;
    view->SetPlot(std::move(plot));
  }
  figures_->setText(NoLocusText);
}

void TLiveResponsesForm::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  emit Closed();
}

}  // namespace vireo
