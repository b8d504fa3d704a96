/*
 * Returns the constant HTML help page on the two gain limits, with legal and illegal pairs as
 * examples.
 */
#include "help/help_texts.h"

namespace vireo {

QString GainLimitsText() {
  // Each pair is written maximum first. Equal limits break the first rule too, as 100 is not
  // greater than 100. The second message runs over a line break in the literal, which HTML shows
  // as a blank, so a search of the source for the whole message does not find it here.
  return QStringLiteral(R"TEXT(
<p><b>GAIN LIMITS</b></p>
<p>The root locus is calculated for the gains from the Minimum Gain to the Maximum Gain. When
Vireo starts, the Maximum Gain is 100 and the Minimum Gain is 0.</p>
<p>A positive gain range means negative feedback; a negative gain range means positive
feedback. A range may include 0 but may not pass through it: both limits are zero or
positive, or both are zero or negative. The Maximum Gain must be greater than the Minimum
Gain.</p>
<p>Legal limits (Maximum Gain / Minimum Gain):</p>
<p>&nbsp;&nbsp;&nbsp;10000 / 10<br>&nbsp;&nbsp;&nbsp;1000 / 0<br>&nbsp;&nbsp;&nbsp;0 / -100<br>
&nbsp;&nbsp;&nbsp;-25 / -420</p>
<p>Illegal limits, with the rule each one breaks and the message Vireo shows for it when
you press Calculate:</p>
<p>&nbsp;&nbsp;&nbsp;100 / 200 &nbsp;&nbsp;Illegal Limits (Max not greater than Min)<br>
&nbsp;&nbsp;&nbsp;"Minimum Gain Must Be Less than Maximum Gain"</p>
<p>&nbsp;&nbsp;&nbsp;100 / -100 &nbsp;Illegal Limits (Must have same sign)<br>
&nbsp;&nbsp;&nbsp;"Gain Range May Be All Non-negative or All Non-positive But Cannot Cross Through
Zero"</p>
)TEXT");
}

}  // namespace vireo
