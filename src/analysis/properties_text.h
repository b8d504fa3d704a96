#pragma once

#include <string>
#include <vector>

#include "analysis/locus_properties.h"
#include "calculation/locus_calculation.h"

namespace vireo {

// The text of the Locus Properties dialog: sections under their headings, one figure or
// statement per line, every number through the program's formatting.
struct TextSection {
  std::string heading;
  std::vector<std::string> lines;
};

std::vector<TextSection> LocusPropertiesText(const LocusCalculation& calculation,
                                             const LocusProperties& properties);

}  // namespace vireo
