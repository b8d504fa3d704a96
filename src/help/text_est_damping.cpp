/*
 * Returns the constant HTML help page on the estimated damping factor: its geometric meaning, how
 * to turn it on, and when the number is withheld or must be doubted.
 */
#include "help/help_texts.h"

namespace vireo {

QString EstDampingText() {
  // A pole at -3 + 4j lies 5 from the origin, so its damping factor is 3/5 = 0.6; at +3 + 4j the
  // same cosine would be -0.6. Real poles at -1 and -4 give s^2 + 5s + 4, with natural frequency 2
  // and damping factor 5 / (2 * 2) = 1.25, the case above 1 that is not displayed.
  return QStringLiteral(R"TEXT(
<p><b>BASIC ROOT LOCUS DAMPING FACTOR RULE</b></p>
<p>For a complex pole, the damping factor is the cosine of the angle between the negative
real axis and the line drawn from the origin to the pole. A pole on the negative real axis
has a damping factor of 1; a pole on the imaginary axis has a damping factor of 0.</p>
<p><b>VIREO CAN DETERMINE THE DAMPING FACTOR FOR YOU</b></p>
<p>Select Yes under Est. Damping Factor. As you move the scrollbar, Vireo draws a line from
a dominant complex pole to the origin and shows the estimated damping factor for the
selected gain. After switching to Yes, move the scrollbar once before the value is
shown.</p>
<p><b>A SPECIAL NOTE ABOUT THE "ESTIMATED" DAMPING FACTOR</b></p>
<p>The value is an estimate. It is valid only for a second-order system, or for a system
with a clearly dominant pair of complex poles, and only when no pole lies in the right half
of the plane.</p>
<p><b>THE DAMPING FACTOR IS NOT DISPLAYED UNDER CERTAIN CONDITIONS</b></p>
<p>The value is not displayed when it would exceed 1, that is when the dominant poles lie on
the real axis, nor when any pole lies in the right half-plane.</p>
<p><b>THE CALCULATED DAMPING FACTOR MUST BE INTERPRETED</b></p>
<p>Even when a value is displayed, check that the conditions above hold for your system:
poles and zeros near the dominant pair change the response, and the number alone does not
tell you whether they do.</p>
)TEXT");
}

}  // namespace vireo
