/*
 * Supplies the help page on the default gain as one HTML string. The function takes no input and
 * reads no state, so every call gives the same text, which explains the gain factored out by the
 * monic form and the button that selects it.
 */
#include "help/help_texts.h"

namespace vireo {

QString DefaultGainText() {
  // In the example, (10s^2 + 20s + 30) / (5s^2 + 50s + 10) = 2 (s^2 + 2s + 3) / (s^2 + 10s + 2),
  // so the factor taken out is 2. For a gain range from -10 to -1 the absolute values run from 1
  // to 10 and contain 2, so the gain used is -2.
  return QStringLiteral(R"TEXT(
<p><b>THE DEFAULT GAIN</b></p>
<p>Vireo works with the open-loop function in monic form, with the highest-order
coefficients of numerator and denominator both equal to 1. The gain that this removes is the
default gain: the ratio of the highest-order numerator coefficient to the highest-order
denominator coefficient. It is the gain of the function in the form you entered it.</p>
<p>For example, for</p>
<p>&nbsp;&nbsp;&nbsp;(10s^2 + 20s + 30) / (5s^2 + 50s + 10)</p>
<p>the default gain is 10/5 = 2, and it is shown in the Default Gain box after the
calculation.</p>
<p><b>THE USE DEFAULT BUTTON</b></p>
<p>Use Default moves the scrollbar to the default gain and highlights the poles at that
gain. It is enabled and disabled together with the Step Response, Freq Response and Bode
Plot buttons: after the calculation, once the scrollbar has been moved, and not while the
scrollbar selects a gain of zero.</p>
<p>The button can only go to the default gain when the gain range contains it. When the
Maximum Gain and Minimum Gain do not contain the default gain, the scrollbar stays where it
is and Vireo tells you "The Default Gain Is Outside of the Selected Gain Limits". When they
contain it now but did not when the locus was calculated, Vireo tells you that it is outside
of the gain limits of the last calculation. Widen the gain limits and press Calculate to
include it.</p>
<p>The default gain is always positive. For a negative gain range, its negative is used,
and the range contains the default gain when the range of absolute values contains it.</p>
<p>The Use Default label turns red whenever the default gain is the selected gain, whether
it was chosen with the button or with the scrollbar. When the range does not contain the
default gain, no step of the locus is at the default gain and the label stays blue.</p>
)TEXT");
}

}  // namespace vireo
