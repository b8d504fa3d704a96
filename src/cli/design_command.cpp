/*
 * Turns an analysis of the closed-loop requirements into result tables. One analysis of the loop
 * over its gain range fills both the interval and the crossing rows, while the requirements table
 * is built from the options alone. WriteResults then applies --table and --json to the three
 * tables and supplies the exit status.
 */
#include "cli/design_command.h"

#include <algorithm>
#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "cli/result_table.h"
#include "design/requirements.h"
#include "design/requirements_analysis.h"
#include "format/number_format.h"

namespace vireo::cli {

namespace {

// The requirement's name as a column value: its words joined by underscores.
std::string NameOf(RequirementKind kind) {
  std::string name = RequirementName(kind);
  std::replace(name.begin(), name.end(), ' ', '_');
  return name;
}

std::string BoundaryName(const IntervalEnd& end) {
  switch (end.boundary) {
    case GainBoundary::RangeLimit:
      return "range_limit";
    case GainBoundary::PoleAtInfinity:
      return "pole_at_infinity";
    case GainBoundary::Requirement:
      break;
  }
  // Only a Requirement boundary gets this far, and its end must then hold a requirement, since it
  // is dereferenced unchecked.
  return NameOf(*end.requirement);
}

Cell YesNo(bool yes) {
  return Cell(std::string(yes ? "yes" : "no"));
}

// Each requirement given, and the bound of the region it becomes.
ResultTable RequirementsTable(const Requirements& r) {
  ResultTable table{"requirements", {"name", "value", "band_percent", "region", "bound"}, {}};
  const auto row = [&table](RequirementKind kind, double value, Cell band, const char* region,
                            double bound) {
    // The bound goes in twice, as text within the region and as a plain number, so a script need
    // not parse the inequality.
    table.rows.push_back({NameOf(kind), value, std::move(band),
                          std::string(region) + FormatRoundTrip(bound), bound});
  };
  if (r.maxOvershootPercent) {
    row(RequirementKind::Overshoot, *r.maxOvershootPercent, {},
        "zeta >= ", DampingRatioForOvershoot(*r.maxOvershootPercent));
  }
  if (r.maxSettlingSeconds) {
    // The decay rate is negated because the poles must lie left of a vertical line: a rate of 2
    // gives a bound of -2. The band affects this bound, so this row alone fills band_percent.
    row(RequirementKind::SettlingTime, *r.maxSettlingSeconds, r.settlingBandPercent,
        "re(s) <= ", -DecayRateForSettling(*r.maxSettlingSeconds, r.settlingBandPercent));
  }
  if (r.minDampingRatio) {
    row(RequirementKind::DampingRatio, *r.minDampingRatio, {}, "zeta >= ", *r.minDampingRatio);
  }
  if (r.minNaturalFrequency) {
    row(RequirementKind::NaturalFrequency, *r.minNaturalFrequency, {},
        "|s| >= ", *r.minNaturalFrequency);
  }
  return table;
}

}  // namespace

int RunDesignCommand(const CliOptions& options, const Loop& loop, std::ostream& out,
                     std::ostream& err) {
  // The range may run through zero here, as ReadLoop allows for design.
  const RequirementsAnalysis analysis = AnalyseRequirements(
      loop.function.numerator, loop.function.denominator, loop.range, options.requirements);
  ResultTable gains{
      "gains",
      {"from_gain", "from_included", "from_boundary", "to_gain", "to_included", "to_boundary"},
      {}};
  for (const MeetingGains& g : analysis.intervals) {
    gains.rows.push_back({g.from.gain, YesNo(g.from.included), BoundaryName(g.from), g.to.gain,
                          YesNo(g.to.included), BoundaryName(g.to)});
  }
  ResultTable boundaries{"boundaries", {"gain", "requirement", "real", "imag"}, {}};
  for (const RequirementCrossing& c : analysis.crossings) {
    boundaries.rows.push_back({c.gain, NameOf(c.requirement), c.point.real(), c.point.imag()});
  }
  // The names given to these tables are the ones --table is matched against.
  return WriteResults(options, {RequirementsTable(options.requirements), gains, boundaries}, out,
                      err);
}

}  // namespace vireo::cli
