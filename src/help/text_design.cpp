/*
 * Returns the HTML help page on designing with the root locus: the requirement limits, the
 * construction rules, the compensator and the live response window. It is a constant text with no
 * input or state. The formulas in it are prose for the reader and nothing here computes them, so a
 * change to a limit or a message in the program has to be carried over by hand.
 */
#include "help/help_texts.h"

namespace vireo {

// The Greek letters and mathematical signs (ζ, σ, ω, √, ≥) stand in the literal as they are, where
// LocusMethodText uses HTML entities. QStringLiteral turns them into UTF-16 when the program is
// built, so the source must be saved and compiled as UTF-8, or they come out as other characters.
QString DesignText() {
  // The figures in the text can be recomputed when it is edited. For 10 % overshoot, ln(0.1) =
  // -2.3026, and 2.3026 / √(9.8696 + 5.3019) = 0.5912. For a 2 % band, ln(100/2) = 3.912, so T = 2
  // s needs real parts of at most -1.956; a 5 % band gives ln(20) = 2.996 and -1.498. A damping
  // ratio of 0.5 puts the rays at ±60 degrees from the negative real axis, since arccos 0.5 = 60
  // degrees.
  return QStringLiteral(R"TEXT(
<p><b>DESIGN ON THE PLANE</b></p>
<p>The root locus is a design method: you state what the closed loop must do and look for
the gains that put every closed-loop pole where that holds. The Design menu draws this on
the locus, and every figure it draws or lists is exact, found from the conditions of the
locus and not read off the plotted points.</p>
<p><b>Damping Grid</b> draws lines of constant damping ratio (ζ = 0.1 to 0.9) and arcs of
constant natural frequency, labelled, in gray under the locus, on the zoomed locus too.</p>
<p><b>Requirements</b> states up to four limits, each with its check box, and shows the rule
each one becomes on the plane:</p>
<p>- Maximum overshoot P %: damping ratio ζ ≥ −ln(P/100) / √(π² + ln²(P/100)), the
overshoot of a second-order pair (ζ ≥ 0.5912 for 10 %).<br>
- Maximum settling time T s, within a band of b % (2 % unless you change it): every pole's
real part at most −ln(100/b) / T. This is the envelope rule: the envelope e^(−σt) of a
pole's mode falls within the band at t = ln(100/b)/σ, which is 3.91/T at 2 % (many
textbooks round it to 4/T).<br>
- Minimum damping ratio ζ: the poles lie within the rays at ±arccos ζ from the negative
real axis.<br>
- Minimum natural frequency ωn: |s| ≥ ωn.</p>
<p>With any set, the part of the plane that fails them is shaded lightly on the locus and its
boundaries are drawn. The listing of a selected gain then says whether its poles meet them
all ("MEETS ALL REQUIREMENTS") or which they fail ("FAILS: SETTLING TIME"), and sets the
step response's measured overshoot, settling time and rise time beside the second-order
estimate: the same figures of the dominant pair alone. Where they differ by more than a
fifth (a third pole or a zero near the pair, a dipole), it says "SECOND-ORDER ESTIMATE DOES
NOT HOLD": the estimate taught for a pair does not describe this loop.</p>
<p>Analysis &gt; Locus Properties then lists the gains of the range at which every pole meets
every requirement, each end named by the boundary a pole crosses there; double-click a line
with a gain, or press Select Gain, to select that gain exactly.</p>
<p><b>Root-Locus Rules</b> draws the rules where they apply: the asymptotes from their
centroid (dashed), the breakaway and break-in points with their gains, the imaginary-axis
crossings with their gains and frequencies, the angles of departure from complex poles and
of arrival at complex zeros, and small arrows on the branches in the direction of growing
|K|. Labels that would overlap each other or run off the picture are left out.</p>
<p><b>Compensator</b> puts a compensator C(s) in series with the plant: its real zeros and
poles, complex pairs σ ± jω and a gain factor, each edited in place in its dialog, or started
from a preset (lead, lag, PI, PD, PID, notch) that says in a line what it does. The coefficient
boxes keep the plant; every figure, picture and response is of the loop C(s)·N(s)/D(s), and
the listing shows C(s) and the loop first. The compensator's zeros are drawn as orange
squares and its poles as orange diamonds: press one and drag it (a pair moves as a pair) and
the locus follows the mouse. Undo and Redo (Ctrl+Z, Ctrl+Y) give back each earlier
compensator; Copy C(s) puts it on the clipboard in both its forms. From the command line,
--compensator "ZEROS; POLES; GAIN" does the same for every command.</p>
<p><b>Live Responses</b> opens a window of its own, of any size, beside the main window:
the closed-loop step response of the selected gain, with the requirement limits drawn on it
(the overshoot line and the settling band), and the open-loop Bode magnitude and phase, with
the overshoot, rise time, settling time, peak and the gain and phase margins written beside
them, the same figures as vireo-cli step --metrics and bode --margins give. It follows every
change at once: the scrollbar, a gain selected exactly, the requirements, the compensator
and its drag, a new calculation.
Closing it unchecks the item.</p>
<p>From the command line, vireo-cli design gives the same gains and boundaries as tables, and
vireo-cli locus --png draws the grid, the rules and the requirements into its picture.</p>
)TEXT");
}

}  // namespace vireo
