#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "design/requirements.h"
#include "scan/second_order_check.h"
#include "types/complex.h"
#include "types/polynomial.h"

namespace vireo {

// The first two lines of every marked-points listing, and all of it before a calculation.
std::vector<std::string> MarkedPointsHeading();

// The listing Calculate shows: the zeros (when there are any) and the open-loop poles,
// then the pointer to the scrollbar.
std::vector<std::string> ZerosAndPolesListing(std::span<const Complex> zeros,
                                              std::span<const Complex> poles);

// The function as it was read, for a Calculate whose lines were written in s: the expanded
// coefficients of the numerator and the denominator, highest power first, each as the
// shortest text that reads back as it, wrapped to the width of the listing's other lines.
// It goes before ZerosAndPolesListing.
std::vector<std::string> ExpandedFunctionListing(const Polynomial& numerator,
                                                 const Polynomial& denominator);

// Where the gain of a listing comes from: a step of the sweep, or a gain chosen exactly
// (typed, picked by a double-click, or a figure of the locus properties).
enum class SelectedGainKind { SweepStep, Exact };

// The listing of one gain: heading, gain, the finite poles, one line counting those at
// infinity (when there are any) and, when estimated, the damping factor. An exact gain is
// written once more below its line in full, as the shortest text that reads back as it.
std::vector<std::string> MarkedPointsListing(double gain, SelectedGainKind kind,
                                             std::span<const Complex> poles,
                                             std::optional<double> dampingFactor);

// With requirements set, what follows the listing of a gain: whether its poles meet them
// ("MEETS ALL REQUIREMENTS", or "FAILS: " and the names of those they fail, or, where that
// could not be decided, "REQUIREMENTS NOT DECIDED"), then, where the
// step response can be measured, its overshoot, settling time and rise time beside the
// second-order estimate of the dominant pair, and "SECOND-ORDER ESTIMATE DOES NOT HOLD"
// where they differ by more than a fifth.
std::vector<std::string> RequirementsListing(
    const std::optional<std::vector<RequirementKind>>& failed,
    const std::optional<StepComparison>& comparison);

// Whether the buttons that work on the selected poles (Step, Freq, Bode, Use Default) are
// enabled at the selected step or exact gain. The first update at step 0 after a
// calculation disables them once and consumes freshCalculation; later at step 0 a gain of 0
// disables them. An exact gain enables them unless it is 0, and consumes freshCalculation.
bool SelectedPoleButtonsEnabled(int step, double gain, SelectedGainKind kind,
                                bool& freshCalculation);

}  // namespace vireo
