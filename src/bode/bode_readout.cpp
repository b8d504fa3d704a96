#include "bode/bode_readout.h"

#include <cstddef>

#include "format/bode_format.h"

namespace vireo {

std::vector<std::string> BodePlotHeaderLines() {
  return {"", "         OPEN-LOOP", "      BODE PARAMETERS"};
}

std::vector<std::string> BodeReadoutHeaderLines() {
  std::vector<std::string> lines = BodePlotHeaderLines();
  lines.emplace_back();
  return lines;
}

std::vector<std::string> BodeReadoutLines(const BodeColumns& columns, int x) {
  std::vector<std::string> lines = BodeReadoutHeaderLines();
  const int c = x - columns.left;
  // The margins (labels on the left, the strip right of the plots) list nothing; the
  // capacity check keeps a wider picture from reading past the table.
  if (x < columns.left || x >= columns.right || c >= BodeColumnCapacity) return lines;
  const auto i = static_cast<std::size_t>(c);
  lines.push_back(FormatBodeFrequencyLine(columns.frequency[i]));
  lines.push_back(FormatBodeMagnitudeLine(columns.magnitude[i]));
  lines.push_back(FormatBodePhaseLine(columns.phase[i]));
  return lines;
}

}  // namespace vireo
