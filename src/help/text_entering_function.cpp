/*
 * Returns the constant HTML help page on typing the open-loop function, from the format of a
 * coefficient line to the orders allowed. It describes in plain words the grammar that
 * ParseNumberList applies to a line of numbers, so the two have to change together.
 */
#include "help/help_texts.h"

namespace vireo {

QString EnteringFunctionText() {
  // The text asks for a blank because a tab does not separate numbers: ParseNumberList drops it,
  // and 1, a tab and 2 read as 12. The 0 in 1 0 -24 64 -48 holds the place of s^3: (s - 2)^3 = s^3
  // - 6s^2 + 12s - 8, and multiplied by (s + 6) its s^3 terms, -6 and +6, cancel. An order of 20
  // takes 21 coefficients because the constant term counts too.
  return QStringLiteral(R"TEXT(
<p><b>GETTING STARTED - ENTERING COEFFICIENTS</b></p>
<p>Vireo draws the root locus of the open-loop transfer function GH(s). You describe GH(s)
by the coefficients of its numerator and of its denominator polynomials, each typed on its
own line at the bottom of the main window, and then press Calculate.</p>
<p>Type the coefficients from the highest order down to the lowest (the constant term),
separated by at least one blank. The legal characters are the digits 0 to 9, the decimal
point, the signs + and -, and e or E for a power of ten. Both of these lines</p>
<p>&nbsp;&nbsp;&nbsp;1 200 3000 -5<br>&nbsp;&nbsp;&nbsp;1 +2e2 3E3 -5E0</p>
<p>mean the same polynomial, s^3 + 200s^2 + 3000s - 5. A missing power must be entered as
0, so that every coefficient keeps its place.</p>
<p>A line that holds the letter s is read as a polynomial in s instead, factored or not:
numbers, s, + - * and ^ with a whole power, parentheses and implied products. For example,
(s + 6)(s - 2)^3 may be typed as it stands, or expanded as</p>
<p>&nbsp;&nbsp;&nbsp;1 0 -24 64 -48</p>
<p>When Vireo starts, the open-loop function is already filled in: numerator 1 20, that is
(s + 20), over denominator 1 0.1 5, that is (s^2 + 0.1s + 5). Press Calculate to see its
root locus.</p>
<p>The input reader is simple and not robust: follow these formats exactly, or the result
may not be what you meant.</p>
<p><b>ENTERING THE NUMERATOR COEFFICIENTS</b></p>
<p>The numerator may have an order from 0 (a constant) up to 20, that is from 1 to 21
coefficients. Its order may not exceed the order of the denominator.</p>
<p><b>ENTERING THE DENOMINATOR COEFFICIENTS</b></p>
<p>The denominator must have an order from 1 up to 20, that is from 2 to 21 coefficients,
and its order may not be less than the order of the numerator. If the orders break these
rules, Vireo reports an error and calculates nothing.</p>
)TEXT");
}

}  // namespace vireo
