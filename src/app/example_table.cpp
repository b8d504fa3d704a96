// The Examples menu's data. The coefficient lines are kept exactly as they are loaded, in
// the notations a user may type (Example 3 mixes "e" and "E" and writes points after whole
// numbers), so that loading an example also shows how coefficients can be written.

#include "app/example_table.h"

namespace vireo {

namespace {

// The figures follow from the row "1" over "1 10 5": the closed-loop poles solve s^2 + 10s + 5 + K
// = 0. The discriminant 100 - 4(5 + K) is zero at K = 20, where both poles sit at -5; for larger K
// they are a complex pair with real part -5.
constexpr const char* Comment1 =
    "A COMMENT ABOUT EXAMPLE 1:\n\n"
    "EXAMPLE 1 computes a locus for a system that is unconditionally stable. The whole locus "
    "stays in the left half-plane, whatever the gain.\n\n"
    "It is a simple second-order system. As the gain rises, its two poles meet on the real "
    "axis and become a complex pair, which then keeps a constant distance from the imaginary "
    "axis. The ringing grows faster with the gain, but its decay rate stays constant.";

// The range named at the end repeats the row's gain limits, 300 and 0, so the two change together.
constexpr const char* Comment2 =
    "A COMMENT ABOUT EXAMPLE 2:\n\n"
    "EXAMPLE 2 computes a locus for a system that is unstable over some ranges of gain but "
    "stable over other ranges of gain.\n\n"
    "Move the scrollbar and watch the highlighted poles. Find the ranges of gain in "
    "which all poles are in the left half-plane, where the system is stable, and the ranges "
    "in which at least one pole is in the right half-plane, where it is unstable. The gain "
    "runs from 0 at the bottom to 300 at the top.";

// The zoom is needed because of scale: the row's zero lies at about -0.106, while its four
// open-loop poles add up to about -100.9.
constexpr const char* Comment3 =
    "A COMMENT ABOUT EXAMPLE 3:\n\n"
    "The plot will not look significant. Use the scrollbar to find the gain at which the "
    "locus crosses into the right half-plane.\n\n"
    "Then drag the mouse diagonally over a small area near the origin to zoom in: the locus "
    "there has unexpected detail that the whole plot hides.";

// The 5.37 quoted here is the row's last numerator coefficient, and the user is told to retype it.
// The zeros are a complex pair with real part -2.25 for both values (discriminants -1.23 and
// -0.95), so the new form does not come from zeros turning real.
constexpr const char* Comment4 =
    "A COMMENT ABOUT EXAMPLE 4:\n\n"
    "EXAMPLE 4 provides an opportunity to show how the nature of the root locus can change "
    "with only a small change in the value of a coefficient.\n\n"
    "The low-order numerator coefficient is 5.37. Look at this locus, then change that "
    "coefficient to 5.3 and press Calculate to see the form of the locus change. Type 5.37 "
    "again to bring the first form back.";

// For this row the poles solve s^4 + 3.5s^3 + 6s^2 + (K - 4)s + 0.21K = 0. The Routh conditions
// reduce to K^2 - 26.4275K + 100 < 0, stable from about K = 4.58 to 21.85, well inside the row's 0
// to 50.
constexpr const char* Comment5 =
    "A COMMENT ABOUT EXAMPLE 5:\n\n"
    "EXAMPLE 5 computes a locus for a system that is unstable at the starting gain "
    "(Gain = K = 0) and unstable when the gain goes to infinity.\n\n"
    "Between the two the system can be stable. Use the scrollbar to find the range of gain "
    "over which all poles are in the left half-plane. Below that range a pole stays in the "
    "right half-plane; above it, poles cross into the right half-plane again.";

// Both stability limits are quoted here and again in the text of 6B, so a change of the shared
// coefficients touches both texts. On the positive side the constant term 16524 - 6600K reaches
// zero near K = 2.5, which puts a pole at the origin.
constexpr const char* Comment6A =
    "A COMMENT ABOUT EXAMPLE 6A:\n\n"
    "EXAMPLE 6A is associated with EXAMPLE 6B.\n\n"
    "EXAMPLE 6A uses a positive gain range, that is, negative feedback. Move the scrollbar "
    "to see that the system is stable from a gain of 0 up to about GAIN = +2.5152E+00, where "
    "the locus crosses into the right half-plane.\n\n"
    "EXAMPLE 6B uses the same coefficients with a negative gain range, that is, positive "
    "feedback. It shows that the system is also stable from 0 down to about "
    "GAIN = -1.9214E+00.\n\n"
    "Together the two examples show that this system is stable for gains from about -1.92 "
    "to about +2.5, with negative or positive feedback. Load EXAMPLE 6B next to see the "
    "other half of that range.";

// The slider directions hold because the row's limits are 0 and -12 and the step number is counted
// up from the bottom of the scrollbar.
constexpr const char* Comment6B =
    "A COMMENT ABOUT EXAMPLE 6B:\n\n"
    "EXAMPLE 6B is an extension of EXAMPLE 6A.\n\n"
    "It uses the same coefficients as EXAMPLE 6A, but with a negative gain range, from 0 "
    "down to -12: that is, positive feedback. Move the scrollbar to see that the system is "
    "stable from a gain of 0 down to about GAIN = -1.9214E+00 and unstable beyond it. With "
    "the slider at the bottom the gain is 0; moving it up makes the gain more negative.\n\n"
    "EXAMPLE 6A covers negative feedback, the positive gains. It shows that the system is "
    "stable from 0 up to about GAIN = +2.5152E+00.\n\n"
    "Together the two examples show that this system is stable for gains from about -1.92 "
    "to about +2.5. A negative gain range is how Vireo draws the locus of positive feedback.";

// Rows are found by position, so they must stay in the order of ExampleId. The values follow the
// field order of Example, with the maximum gain before the minimum: 6B reads 0, -12. Only Example
// 1 leaves the marked points uncleared.
constexpr std::array<Example, ExampleCount> Table = {{
    {"Example &1", "1", "1 10 5", 100, 0, PlotDensity::Normal, false, "EXAMPLE 1", Comment1},
    {"Example &2", "1 2 3.89", "1 12.5 46.62 54.128 22.704 0", 300, 0, PlotDensity::UltraFine, true,
     "EXAMPLE 2", Comment2},
    {"Example &3", "8.26458e6 8.78525E5", "136350.0 1.3761661e7 1.26662e7 10000.0 0", 20000, 0,
     PlotDensity::UltraFine, true, "EXAMPLE 3", Comment3},
    {"Example &4", "1 4.5 5.37", "1 3 2 0", 9, 0, PlotDensity::UltraFine, true, "EXAMPLE 4",
     Comment4},
    {"Example &5", "1 0.21", "1 3.5 6 -4 0", 50, 0, PlotDensity::Fine, true, "EXAMPLE 5", Comment5},
    {"Example 6&A", "1 39 543 3185 -6600", "1 35.5 501.5 3513 12150 16524", 45, 0,
     PlotDensity::VeryFine, true, "EXAMPLE 6A", Comment6A},
    {"Example 6&B", "1 39 543 3185 -6600", "1 35.5 501.5 3513 12150 16524", 0, -12,
     PlotDensity::VeryFine, true, "EXAMPLE 6B", Comment6B},
}};

}  // namespace

// The reference is to static data, valid for the whole run; nothing is copied.
const std::array<Example, ExampleCount>& Examples() {
  return Table;
}

// The enumerator's value is the row index: Example6A is 5, the sixth row. The index is not
// checked, so id must be a named enumerator.
const Example& GetExample(ExampleId id) {
  return Table[static_cast<int>(id)];
}

}  // namespace vireo
