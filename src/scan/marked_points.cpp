/*
 * Builds the text lines of the marked-points list and decides when the buttons for the selected
 * poles are enabled. Each listing opens with a blank line, so one can follow another without a
 * separator. Nothing is stored here between calls; the one state that lasts is the caller's
 * freshCalculation flag, which SelectedPoleButtonsEnabled may clear.
 */
#include "scan/marked_points.h"

#include <algorithm>
#include <cctype>

#include "format/number_format.h"
#include "locus/locus_store.h"

namespace vireo {

std::vector<std::string> MarkedPointsHeading() {
  return {"", "    MARKED LOCUS POINTS"};
}

std::vector<std::string> ZerosAndPolesListing(std::span<const Complex> zeros,
                                              std::span<const Complex> poles) {
  std::vector<std::string> lines;
  if (!zeros.empty()) {
    lines.insert(lines.end(), {"", " ZEROS:", "", "    REAL        IMAG"});
    for (const Complex& zero : zeros) lines.push_back(FormatComplexLine(zero));
  }
  lines.insert(lines.end(), {"", " OPEN-LOOP POLES:", "", "    REAL        IMAG"});
  for (const Complex& pole : poles) lines.push_back(FormatComplexLine(pole));
  lines.insert(lines.end(),
               {"", "", " <--- Use the scrollbar", "      to scan through all", "      gains"});
  return lines;
}

namespace {

// As wide as the listing's widest line, " -5.0000E-02 +2.2355E+00".
constexpr std::size_t ListingWidth = 24;

// Fills a line as far as the width allows and then starts the next. The last line is added after
// the loop, so a polynomial with no coefficients still gives one blank line.
void AppendCoefficients(const Polynomial& p, std::vector<std::string>& lines) {
  std::string line = " ";
  // The count is held to the capacity so that the index stays inside the coefficient array.
  for (int i = 0; i < std::min(p.count, PolynomialCapacity); ++i) {
    const std::string number = FormatRoundTrip(p.c[static_cast<std::size_t>(i)]);
    // The 1 is the blank before the number: a line of 19 characters takes a number of 4 and
    // becomes 24 wide, while one of 20 is closed first. A number too wide for any line still goes
    // on a line of its own, because a line holding only its first blank is not closed.
    if (line.size() > 1 && line.size() + 1 + number.size() > ListingWidth) {
      lines.push_back(line);
      line = " ";
    }
    line += ' ' + number;
  }
  lines.push_back(line);
}

}  // namespace

std::vector<std::string> ExpandedFunctionListing(const Polynomial& numerator,
                                                 const Polynomial& denominator) {
  std::vector<std::string> lines = {"", " NUMERATOR AS READ:"};
  AppendCoefficients(numerator, lines);
  lines.push_back(" DENOMINATOR AS READ:");
  AppendCoefficients(denominator, lines);
  return lines;
}

std::vector<std::string> MarkedPointsListing(double gain, SelectedGainKind kind,
                                             std::span<const Complex> poles,
                                             std::optional<double> dampingFactor) {
  std::vector<std::string> lines = MarkedPointsHeading();
  lines.insert(lines.end(), {"", FormatGainLine(gain)});
  if (kind == SelectedGainKind::Exact) {
    lines.insert(lines.end(), {" EXACT GAIN:", " " + FormatRoundTrip(gain)});
  }
  lines.insert(lines.end(), {"", "    REAL        IMAG"});
  for (const Complex& pole : poles) {
    // Poles at infinity have no coordinates to print, so there can be fewer lines here than poles;
    // the count below makes up for them.
    if (!IsPoleAtInfinity(pole)) lines.push_back(FormatComplexLine(pole));
  }
  if (const int atInfinity = CountPolesAtInfinity(poles); atInfinity > 0) {
    lines.push_back(FormatPolesAtInfinityLine(atInfinity));
  }
  if (dampingFactor) {
    lines.push_back("");
    lines.push_back(FormatDampingLine(*dampingFactor));
  }
  return lines;
}

namespace {

std::string Uppercase(std::string text) {
  // The cast to unsigned char is needed because std::toupper is undefined for negative values
  // other than EOF, which a plain char can hold.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// No list and an empty list mean different things: the first is undecided, the second is decided
// with nothing failed. The missing list must be tested first, since the later lines read through
// the optional.
std::string VerdictLine(const std::optional<std::vector<RequirementKind>>& failed) {
  if (!failed) return " REQUIREMENTS NOT DECIDED";
  if (failed->empty()) return " MEETS ALL REQUIREMENTS";
  std::string line = " FAILS:";
  for (std::size_t i = 0; i < failed->size(); ++i) {
    line += (i == 0 ? " " : ", ") + Uppercase(RequirementName((*failed)[i]));
  }
  return line;
}

// Both forms fill at least nine characters, so that an estimate after a short figure or after NONE
// starts in the same column.
std::string Figure(const std::optional<double>& value) {
  return value ? FormatNumber("%-9.5G", *value) : std::string("NONE     ");
}

// With a label of five characters the actual figure starts after 7 characters and the estimate
// after 16, under the words ACTUAL and ESTIMATE of the heading. Without an estimate the padding is
// cut off again.
std::string FigureRow(const char* label, const std::optional<double>& actual,
                      const std::optional<double>& estimate) {
  std::string row = std::string(" ") + label + " " + Figure(actual);
  if (estimate) row += FormatNumber("%.5G", *estimate);
  while (!row.empty() && row.back() == ' ') row.pop_back();
  return row;
}

}  // namespace

std::vector<std::string> RequirementsListing(
    const std::optional<std::vector<RequirementKind>>& failed,
    const std::optional<StepComparison>& comparison) {
  std::vector<std::string> lines = {"", VerdictLine(failed)};
  // Without a measured step response the verdict stands alone, with no table heading.
  if (!comparison) return lines;
  const StepMetrics& a = comparison->actual;
  const std::optional<SecondOrderFigures>& e = comparison->estimate;
  lines.push_back("");
  lines.push_back(e ? " STEP  ACTUAL   ESTIMATE" : " STEP  ACTUAL");
  lines.push_back(FigureRow("OS % ", a.overshoot,
                            e ? std::optional<double>(e->overshootPercent) : std::nullopt));
  lines.push_back(FigureRow("TS s ", a.settlingTime,
                            e ? std::optional<double>(e->settlingTime) : std::nullopt));
  lines.push_back(
      FigureRow("TR s ", a.riseTime, e ? std::optional<double>(e->riseTime) : std::nullopt));
  // The line needs an estimate to speak of: estimateHolds is also false when there is none.
  if (e && !comparison->estimateHolds) lines.push_back(" SECOND-ORDER ESTIMATE DOES NOT HOLD");
  return lines;
}

bool SelectedPoleButtonsEnabled(int step, double gain, SelectedGainKind kind,
                                bool& freshCalculation) {
  if (kind == SelectedGainKind::Exact) {
    freshCalculation = false;  // the user has chosen a gain since the calculation
    return gain != 0.0;
  }
  // This return leaves freshCalculation as it was, so the first visit to step 0 still disables the
  // buttons even if other steps were selected before it.
  if (step != 0) return true;
  if (freshCalculation) {
    freshCalculation = false;
    return false;
  }
  // The gain decides, not the step: in a sweep that starts at K = 2 the first update at step 0
  // gives false and the next gives true, while in one that starts at 0 both give false.
  return gain != 0.0;
}

}  // namespace vireo
