/*
 * Returns the HTML help page that teaches the root locus method, from the feedback loop and its
 * characteristic equation to the symbols of the plot and the Locus Properties dialog. It is
 * constant and needs no input. The text speaks of a diagram above it, while the literal holds only
 * words and markup, so the picture has to come from whatever displays the page.
 */
#include "help/help_texts.h"

namespace vireo {

// Signs outside ASCII are written as HTML entities here, so the literal does not depend on the
// encoding of the source. The raw string passes them on unchanged and an HTML display turns them
// into characters; shown as plain text, the entity names would appear. An example for rule 4:
// 1/(s(s + 1)(s + 2)) gives s^3 + 3s^2 + 2s + K, which is stable for K between 0 and 6 and crosses
// the jw axis at K = 6, where w = 1.414 and f = 0.225.
QString LocusMethodText() {
  // The magnitude and phase conditions can be checked on G(s)H(s) = 1/(s(s + 2)). At s = -1 it is
  // -1, so the phase is 180 degrees and K = 1, and s^2 + 2s + 1 has its double root there. At s =
  // 1 it is 1/3 with phase 0, so the point belongs to the negative gain K = -3, and s^2 + 2s - 3
  // has the roots 1 and -3.
  return QStringLiteral(R"TEXT(
<p align="center"><b>THE ROOT LOCUS METHOD</b></p>
<p>The root locus method shows how the poles of a closed-loop system move as one gain of the
loop changes. W. R. Evans introduced it in 1948 ("Graphical Analysis of Control Systems",
Transactions of the AIEE, vol. 67, pp. 547-551), and it has been a basic tool of control
engineering ever since.</p>
<p><b>THE LINEAR CLOSED-LOOP SYSTEM</b></p>
<p>The diagram above shows a linear feedback loop: the forward path G(s) from the error E(s)
to the output C(s), and the feedback path H(s) from the output back to the summing
junction, where it is subtracted from the input R(s). The closed-loop transfer function
is</p>
<p>&nbsp;&nbsp;&nbsp;C(s)/R(s) = G(s) / (1 + G(s)H(s))</p>
<p>and its characteristic equation is</p>
<p>&nbsp;&nbsp;&nbsp;1 + G(s)H(s) = 0</p>
<p>(with a minus sign for positive feedback). Taking a gain K of either sign out of the loop
gives</p>
<p>&nbsp;&nbsp;&nbsp;1 + KG(s)H(s) = 0</p>
<p>K contributes no phase of its own apart from its sign: a negative K is positive
feedback.</p>
<p><b>BETTER THAN BODE PLOTS</b></p>
<p>A Bode plot analyses the loop for one value of K. The root locus shows the closed-loop
poles for all values of K at once, so you see at a glance how stability and damping change
as the gain changes.</p>
<p><b>THE POWER OF THE ROOT LOCUS METHOD</b></p>
<p>The closed-loop poles decide the character of the response: how fast it is, how much it
overshoots, whether it oscillates or grows without bound. The root locus places every
possible set of closed-loop poles on one picture, from which a gain can be chosen.</p>
<p><b>UNDERSTANDING THE ROOT LOCUS METHOD</b></p>
<p>The locus is drawn from two kinds of points, the zeros and the poles.</p>
<p><b>ZEROS</b></p>
<p>The zeros are the roots of the numerator of G(s)H(s). They do not depend on K and never
move.</p>
<p><b>POLES</b></p>
<p>The closed-loop poles are the roots of the characteristic equation 1 + KG(s)H(s) = 0.
For K = 0 they are the open-loop poles, the roots of the denominator of G(s)H(s).</p>
<p><b>THE MIGRATING POLES FORM THE ROOT LOCUS</b></p>
<p>As the magnitude of K grows, the closed-loop poles leave the open-loop poles and migrate
toward the zeros or toward infinity. The paths they follow form the root locus.</p>
<p><b>LOCATING THE ROOT LOCUS ON THE COMPLEX PLANE</b></p>
<p>A point s lies on the root locus when it satisfies both conditions of the characteristic
equation. The magnitude condition:</p>
<p>&nbsp;&nbsp;&nbsp;abs[G(s)H(s)] = abs[1/K]</p>
<p>and the phase condition: the phase of G(s)H(s) is</p>
<p>&nbsp;&nbsp;&nbsp;&plusmn;180(2n + 1) degrees for positive K<br>
&nbsp;&nbsp;&nbsp;&plusmn;360n degrees for negative K</p>
<p>where n = 0, 1, 2, ... The phase condition fixes the shape of the locus; the magnitude
condition tells which gain belongs to each of its points.</p>
<p><b>BASIC RULES</b></p>
<p>1. The closed-loop system is stable when all its poles lie to the left of the jw
axis.</p>
<p>2. It is unstable when any pole lies to the right of the jw axis.</p>
<p>3. It is unconditionally stable when the locus stays to the left of the jw axis for every
gain of the range.</p>
<p>4. It is conditionally stable when it is stable only for some gains: the locus crosses
the jw axis.</p>
<p>5. Where the locus crosses the jw axis at w, the system oscillates at w = 2&pi;f, that is
at the frequency f = w/2&pi;.</p>
<p>6. The damping factor of a complex pole is the cosine of the angle between the negative
real axis and the line from the origin to the pole.</p>
<p><b>CHARACTERISTICS OF A TYPICAL ROOT LOCUS PLOT</b></p>
<p>By convention, zeros are marked O and open-loop poles X. Where several coincide, a single
mark is drawn. The migrating poles are drawn with another symbol.</p>
<p><b>MIGRATING POLES IN THE VIREO PROGRAM</b></p>
<p>Vireo draws each computed closed-loop pole as a dot. The poles at the gain selected with
the scrollbar are drawn as larger squares of another colour, and they are listed with their
gain in the panel on the right.</p>
<p><b>LOCUS PROPERTIES</b></p>
<p>Analysis &gt; Locus Properties lists what the rules give exactly for the last calculation:
the asymptotes, the breakaway and break-in points, the crossings of the jw axis with their
gains and frequencies, the stable gains of the range, and the angles of departure and
arrival. The dialog stays open beside the main window, so the scrollbar can be moved while
it is read, and each new calculation replaces its figures.</p>
<p>A line that gives one gain (a breakaway or break-in point, a crossing of the jw axis, a
pole passing through the origin) selects that gain in the main window: double-click the
line, or click it and press Select Gain. The button is enabled only while the cursor is on
such a line, and while a root locus is on the screen.</p>
)TEXT");
}

}  // namespace vireo
