#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/locus_properties.h"
#include "calculation/locus_calculation.h"
#include "design/requirements_analysis.h"

namespace vireo {

// One line of the Locus Properties text. A line that gives a single gain of the locus (a
// branch point, an imaginary-axis crossing) carries it, so that the user can select it;
// a line of two gains (a stretch of stable gains) or of none carries nothing.
struct PropertyLine {
  std::string text;
  std::optional<double> gain;
};

// The text of the Locus Properties dialog: sections under their headings, one figure or
// statement per line, every number through the program's formatting.
struct TextSection {
  std::string heading;
  std::vector<PropertyLine> lines;
};

// The requirements set, and the gains of the calculation's range that meet them
// (AnalyseRequirements on its working function and range).
struct RequirementsFound {
  Requirements requirements;
  RequirementsAnalysis analysis;
};

// With requirements, the text has a section REQUIREMENTS after the stable gains; without,
// it is the text of the locus alone.
std::vector<TextSection> LocusPropertiesText(
    const LocusCalculation& calculation, const LocusProperties& properties,
    const std::optional<RequirementsFound>& requirements = std::nullopt);

// That section: each requirement as the region of the plane it becomes, then the intervals
// of gains that meet them all, each end on a line of its own that carries the gain where a
// pole crosses a boundary.
TextSection RequirementsSection(const RequirementsFound& requirements);

}  // namespace vireo
