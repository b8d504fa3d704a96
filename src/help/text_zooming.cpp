/*
 * Returns the constant HTML help page on zooming the root locus plot.
 */
#include "help/help_texts.h"

namespace vireo {

QString ZoomingText() {
  // The dragged area is enlarged to fill the plot, so the limit of about 50 times sets its
  // smallest size: on a plot 500 pixels wide, about 10 pixels.
  return QStringLiteral(R"TEXT(
<p><b>ZOOMING</b></p>
<p>Only the root locus plot can be zoomed; the response plots cannot.</p>
<p>To zoom, press the mouse button at one corner of the area you want to enlarge, drag
diagonally and release the button. The dotted band keeps the shape of the plot, its height
following the mouse, and what it holds is enlarged to fill the plot. A click or a
double-click does not zoom.</p>
<p>The area must contain plotted data; if it does not, Vireo tells you so and nothing is
enlarged.</p>
<p>Only one zoom is allowed. To zoom elsewhere, press Calculate to start over and zoom
again.</p>
<p>The enlargement is limited to about 50 times. If the area you drag is too small, Vireo
warns you that it cannot expand further, and you can drag a larger area.</p>
)TEXT");
}

}  // namespace vireo
