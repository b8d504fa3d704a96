/*
 * Turns the figures of a locus into headed sections of text lines. LocusPropertiesText calls one
 * builder per section, puts the requirements section in its place when there is one, and indents
 * the finished lines in a last pass, so the builders write theirs without that margin. A builder
 * makes a line with Line or, where it names one gain that can be selected, with GainLine. A
 * section with nothing to list says so in a sentence instead of leaving a bare heading.
 */
#include "analysis/properties_text.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "design/requirements.h"
#include "format/number_format.h"

namespace vireo {

namespace {

std::string Figure(double value) {
  // Real numbers in these sections go through here, so one call decides how they look; only whole
  // counts use std::to_string.
  return FormatLocusFigure(value);
}

// Writes c[0], the highest power, first. Zero coefficients are written too, because a reader tells
// the power from the position: "1 0 4" is s^2 + 4.
std::string Coefficients(const Polynomial& p) {
  std::string line;
  for (int i = 0; i < p.count; ++i) {
    if (i > 0) line += ' ';
    line += Figure(p.c[i]);
  }
  return line;
}

PropertyLine Line(std::string text) {
  return {std::move(text), std::nullopt};
}

PropertyLine GainLine(std::string text, double gain) {
  // The gain travels as the number itself, so a selection does not depend on how many digits the
  // text shows.
  return {std::move(text), gain};
}

// "-1 + j1", "-1 - j1".
std::string PointText(const Complex& point) {
  // The sign is part of the joining text, so the imaginary part is written without its own: -1
  // gives " - j" and "1", not "j-1".
  return Figure(point.re) + (point.im < 0.0 ? " - j" : " + j") + Figure(std::fabs(point.im));
}

std::string AngleList(const std::vector<double>& angles) {
  std::string list;
  for (std::size_t i = 0; i < angles.size(); ++i) {
    if (i > 0) list += ", ";
    list += Figure(angles[i]);
  }
  return list;
}

TextSection LoopSection(const LocusCalculation& calculation, const LocusProperties& properties) {
  const GainRange& range = calculation.Range;
  return {"THE LOOP OF THE LAST CALCULATION",
          {Line("GH(s) = N(s) / D(s), coefficients highest power first:"),
           Line("  N(s): " + Coefficients(calculation.WorkingFunction.numerator)),
           Line("  D(s): " + Coefficients(calculation.WorkingFunction.denominator)),
           Line("Gains from K = " + Figure(range.min) + " to K = " + Figure(range.max) +
                (properties.sign > 0.0 ? " (negative feedback)." : " (positive feedback).")),
           Line(""),
           Line("Every figure below is exact: found from the conditions of the locus, "
                "D(s) + K\u00B7N(s) = 0, not read off the plotted points. Angles are in "
                "degrees from the positive real axis.")}};
}

TextSection AsymptotesSection(const LocusProperties& properties) {
  TextSection section{"ASYMPTOTES", {}};
  if (!properties.asymptotes) {
    section.lines.push_back(Line("None: there are as many zeros as poles."));
    return section;
  }
  const Asymptotes& a = *properties.asymptotes;
  section.lines = {Line("Number:   " + std::to_string(a.count)),
                   Line("Centroid: s = " + Figure(a.centroid)),
                   Line("Angles:   " + AngleList(a.anglesDegrees))};
  return section;
}

TextSection BranchPointsSection(const LocusProperties& properties) {
  TextSection section{"BREAKAWAY AND BREAK-IN POINTS ON THE REAL AXIS", {}};
  for (const BranchPoint& b : properties.branchPoints) {
    section.lines.push_back(GainLine(std::string(b.breakaway ? "Breakaway" : "Break-in") +
                                         " at s = " + Figure(b.point) + ", K = " + Figure(b.gain),
                                     b.gain));
  }
  if (section.lines.empty()) section.lines.push_back(Line("None in the gain range."));
  return section;
}

TextSection CrossingsSection(const LocusProperties& properties) {
  TextSection section{"IMAGINARY-AXIS CROSSINGS", {}};
  // Decided before the crossings are listed, since single crossing points mean nothing when the
  // axis itself is locus. With GH = 1/s^2, for example, s^2 + K = 0 keeps both poles on the axis
  // for every positive K.
  if (properties.axisIsLocus) {
    section.lines.push_back(
        Line("The whole imaginary axis lies on the locus: GH(-s) = GH(s), so the"));
    section.lines.push_back(Line("poles lie symmetric about it at every gain and none is stable."));
    return section;
  }
  for (const AxisCrossing& c : properties.crossings) {
    // A pole at the origin is one real point, so it gets its own wording; the other branch
    // describes a conjugate pair, and "±j0" would suggest two poles.
    if (c.frequency == 0.0) {
      section.lines.push_back(
          GainLine("K = " + Figure(c.gain) + ": a real pole at the origin, s = 0", c.gain));
    } else {
      section.lines.push_back(GainLine(
          "K = " + Figure(c.gain) + ": s = \u00B1j\u03C9 with \u03C9 = " + Figure(c.frequency) +
              " rad/s (" + Figure(c.hertz) + " Hz)",
          c.gain));
    }
  }
  if (section.lines.empty()) section.lines.push_back(Line("None in the gain range."));
  return section;
}

TextSection StabilitySection(const LocusProperties& properties) {
  TextSection section{"STABLE GAINS", {}};
  // StableThroughout asks for a single stretch with both limits included. A range from 0 to 10
  // whose stretch leaves out K = 0 therefore goes to the loop and reads "Stable for 0 < K ≤ 10".
  if (properties.stableGains.empty()) {
    section.lines.push_back(Line("Unstable for every gain in the range."));
  } else if (properties.StableThroughout()) {
    section.lines.push_back(Line("Stable for every gain in the range."));
  } else {
    // A stretch has two ends and selects neither: the crossings that end it are lines of
    // their own above.
    for (const StableGains& s : properties.stableGains) {
      section.lines.push_back(Line("Stable for " + Figure(s.from) +
                                   (s.fromIncluded ? " \u2264" : " <") + " K" +
                                   (s.toIncluded ? " \u2264 " : " < ") + Figure(s.to)));
    }
  }
  return section;
}

// Overshoot shares the words of the damping ratio because a limit on it is turned into a least
// damping ratio, which bounds the same kind of region. NaturalFrequency leaves the switch for the
// final return, and so would a kind added without a case of its own.
std::string RegionBoundaryWords(RequirementKind kind) {
  switch (kind) {
    case RequirementKind::Overshoot:
    case RequirementKind::DampingRatio:
      return "ray of damping";
    case RequirementKind::SettlingTime:
      return "line of settling";
    case RequirementKind::NaturalFrequency:
      break;
  }
  return "circle of natural frequency";
}

// "from K = 3, where a pole crosses the circle of natural frequency (the natural frequency)".
PropertyLine EndLine(const char* word, const IntervalEnd& end) {
  // These four spaces set the line below its interval's summary, which starts with two; the margin
  // added by LocusPropertiesText comes on top.
  std::string text = std::string("    ") + word + " K = " + Figure(end.gain);
  switch (end.boundary) {
    case GainBoundary::RangeLimit:
      return Line(text + (end.included ? " (included)" : " (not included)") +
                  ", the end of the gain range");
    // The words "not included" are fixed here and end.included is not read. At such a gain the
    // leading term of D + K·N vanishes, as for (s + 1) + K(s + 2) at K = -1, so a closed-loop pole
    // is missing.
    case GainBoundary::PoleAtInfinity:
      return Line(text + " (not included), where a pole goes through infinity");
    case GainBoundary::Requirement:
      break;
  }
  // Only this kind of end carries a gain to select. An end with GainBoundary::Requirement must
  // have end.requirement set, because dereferencing an empty optional is undefined behaviour.
  return GainLine(text + (end.included ? " (included)" : " (not included)") +
                      ", where a pole crosses the " + RegionBoundaryWords(*end.requirement) + " (" +
                      "the " + RequirementName(*end.requirement) + ")",
                  end.gain);
}

// Serves departures and arrivals alike; the caller supplies the words that differ. The cancelling
// root is of the opposite kind: a zero for a pole, a pole for a zero.
TextSection DirectionsSection(const char* heading, const char* preposition, const char* none,
                              const char* cancelledBy, const std::vector<BranchDirections>& all) {
  TextSection section{heading, {}};
  for (const BranchDirections& d : all) {
    std::string line = std::string(preposition) + " " + PointText(d.point);
    // The multiplicity is that of the root before any cancelling, so it can exceed the number of
    // angles: a double pole with a simple zero on it reads "(2 coinciding)" and has one angle.
    if (d.multiplicity > 1) line += " (" + std::to_string(d.multiplicity) + " coinciding)";
    // An empty list means that the other polynomial has a root here of at least the same
    // multiplicity, which leaves no branch to give a direction.
    if (d.anglesDegrees.empty()) {
      line += std::string(": none, cancelled by ") + cancelledBy + " at the same place";
    } else {
      line += ": " + AngleList(d.anglesDegrees);
    }
    section.lines.push_back(Line(std::move(line)));
  }
  if (section.lines.empty()) section.lines.push_back(Line(none));
  return section;
}

}  // namespace

TextSection RequirementsSection(const RequirementsFound& found) {
  const Requirements& r = found.requirements;
  TextSection section{"REQUIREMENTS", {}};
  if (r.maxOvershootPercent) {
    section.lines.push_back(Line("Overshoot \u2264 " + Figure(*r.maxOvershootPercent) +
                                 " %: damping ratio \u03B6 \u2265 " +
                                 Figure(DampingRatioForOvershoot(*r.maxOvershootPercent))));
  }
  if (r.maxSettlingSeconds) {
    // The decay rate is negated because the poles must lie to the left of the line. By the formula
    // in the text, 2 s within 2 % gives σ = ln(50)/2, about 1.96, and so a real part of at most
    // -1.96.
    section.lines.push_back(
        Line("Settling time \u2264 " + Figure(*r.maxSettlingSeconds) + " s within " +
             Figure(r.settlingBandPercent) + " %: real part \u2264 " +
             Figure(-DecayRateForSettling(*r.maxSettlingSeconds, r.settlingBandPercent)) +
             " (the envelope e^(-\u03C3t) within the band: \u03C3 = ln(100/band)/T)"));
  }
  if (r.minDampingRatio) {
    section.lines.push_back(Line("Damping ratio \u03B6 \u2265 " + Figure(*r.minDampingRatio)));
  }
  if (r.minNaturalFrequency) {
    // The same number appears twice because a pole pair of s^2 + 2ζωn·s + ωn^2 with ζ below 1 lies
    // at the distance ωn from the origin.
    section.lines.push_back(Line("Natural frequency \u03C9n \u2265 " +
                                 Figure(*r.minNaturalFrequency) + " rad/s: |s| \u2265 " +
                                 Figure(*r.minNaturalFrequency)));
  }
  section.lines.push_back(Line(""));
  section.lines.push_back(Line("Every closed-loop pole meets all of them:"));
  if (found.analysis.intervals.empty()) {
    section.lines.push_back(Line("  None in the gain range."));
    return section;
  }
  for (const MeetingGains& g : found.analysis.intervals) {
    // The summary names two gains and so carries neither; the two end lines that follow carry
    // theirs where a pole crosses a boundary.
    section.lines.push_back(Line("  for " + Figure(g.from.gain) +
                                 (g.from.included ? " \u2264" : " <") + " K" +
                                 (g.to.included ? " \u2264 " : " < ") + Figure(g.to.gain)));
    section.lines.push_back(EndLine("from", g.from));
    section.lines.push_back(EndLine("to", g.to));
  }
  return section;
}

std::vector<TextSection> LocusPropertiesText(const LocusCalculation& calculation,
                                             const LocusProperties& properties,
                                             const std::optional<RequirementsFound>& requirements) {
  std::vector<TextSection> text = {
      LoopSection(calculation, properties),
      AsymptotesSection(properties),
      BranchPointsSection(properties),
      CrossingsSection(properties),
      StabilitySection(properties),
      DirectionsSection("ANGLES OF DEPARTURE AT COMPLEX OPEN-LOOP POLES", "From",
                        "No complex open-loop poles.", "a zero", properties.departures),
      DirectionsSection("ANGLES OF ARRIVAL AT COMPLEX ZEROS", "At", "No complex zeros.", "a pole",
                        properties.arrivals)};
  // Index 5 is the place after the loop, asymptotes, branch points, crossings and stable gains. A
  // section added or removed among those five must change this number too.
  if (requirements) text.insert(text.begin() + 5, RequirementsSection(*requirements));
  // The lines stand indented under their headings.
  for (TextSection& section : text) {
    // Runs after the insertion so that the requirements are indented as well; RequirementsSection
    // called on its own returns lines without this margin. Empty lines stay empty, with no
    // trailing spaces.
    for (PropertyLine& line : section.lines) {
      if (!line.text.empty()) line.text.insert(0, "  ");
    }
  }
  return text;
}

}  // namespace vireo
