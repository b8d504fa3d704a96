/*
 * Returns the HTML help page on the buttons of the main window, constant and independent of the
 * program's state. The sections follow the button captions in alphabetical order, and related menu
 * items and mouse actions are told under a button: exact gain selection under Calculate, and the
 * two exports under Copy Image.
 */
#include "help/help_texts.h"

namespace vireo {

// Some rules here are told on other pages too and have to stay in agreement. DefaultGainText
// repeats when the response buttons are enabled: after a calculation, once the scrollbar has been
// moved, and not at a gain of zero. The double-click that selects a gain goes with the statement
// in ZoomingText that a double-click does not zoom, and LocusMethodText describes another way to
// select an exact gain.
QString UsingButtonsText() {
  // An example of the Bode span rule, with closed-loop poles of magnitude 3 and 40: the plot ends
  // at 10 * 40 = 400. Going down by whole decades gives 40, 4, 0.4 and 0.04, and 0.04 is the first
  // at or below 3/10 = 0.3, so the plot covers four decades. A pole at the origin needs the
  // separate rule because a tenth of zero is not reached by any number of decades; with the
  // largest magnitude still 40, the lower end is then 4 and the plot runs from 4 to 400.
  return QStringLiteral(R"TEXT(
<p>Each button of the main window is described below, in alphabetical order. Rest the mouse
on a button to see its hint.</p>
<p><b>[BODE PLOT]</b></p>
<p>Shows the open-loop Bode magnitude and phase for the gain selected with the scrollbar.
Like the other two response buttons, it is enabled after a calculation once the scrollbar
has been moved, and it is disabled again while the scrollbar selects a gain of zero.</p>
<p>When pressed, the button turns red, the other functions are dimmed, and its hint reads
"CLICK AGAIN TO RETURN TO NORMAL MODE". Press it again to return to the normal mode with the
root locus exactly as it was.</p>
<p>The frequency span of the plot is chosen automatically from the closed-loop poles at the
selected gain, as for the frequency response: it ends at ten times the largest pole
magnitude and reaches down whole decades to a tenth of the smallest one or below (a tenth
of the largest when a pole lies at the origin). The open-loop poles and zeros do not
change it.</p>
<p>While the mouse moves over the Bode plot, a vertical cursor line follows it and the panel
on the right lists the frequency, the amplitude and the phase at the cursor. A click copies
that list to the clipboard, and the panel flashes briefly to confirm the copy.</p>
<p><b>[CALCULATE]</b></p>
<p>Reads the coefficients and the gain limits, plots the root locus, and lists the zeros and
the open-loop poles in the panel on the right. It then prompts you to move the scrollbar,
which walks through the calculated gains and highlights the poles of each one. Pressing
Enter in any of the input boxes does the same.</p>
<p>A double-click on the root locus, zoomed or not, selects the gain of the point of a
branch nearest the point clicked, found exactly between the calculated gains either side
of it; a double-click within a few pixels of a point where the locus crosses the imaginary
axis, or of a breakaway or break-in point, selects that point's exact gain. Analysis &gt;
Poles at a Gain (Ctrl+G) selects any gain you type within the gain limits of the last
calculation. The panel then lists the gain in full under "EXACT GAIN:", the poles are
highlighted, and the response buttons work on that gain; the scrollbar's slider rests on
the nearest calculated gain, and moving it returns to the calculated gains.</p>
<p><b>[COPY IMAGE]</b></p>
<p>Copies the picture in the plot area to the clipboard. While the mouse is over the
picture, the C of the button's caption is underlined and pressing the C key copies the
picture as well.</p>
<p>File &gt; Export Picture writes the same picture to a file: the root locus with every
overlay that is on, or the step or frequency response, or the Bode plot, whichever the plot
area shows. Choose PNG for the picture exactly as on the screen, or SVG or PDF for a vector
page to put in a report: its lines are paths and its labels are text, in the colours of the
screen, sharp at any size. The cursor lines that follow the mouse and the zoom's rubber
band belong to the screen and are left out of SVG and PDF pages. The item is enabled once
a plot is shown.</p>
<p>File &gt; Export Locus Data writes the last calculation as tab-separated text with a
header: the zeros, the open-loop poles and the closed-loop poles of every calculated gain,
each number in full, of the loop drawn (with the compensator, when one is set). It is the
table that vireo-cli locus prints, ready for a spreadsheet or a plotting script.</p>
<p><b>[FREQ RESPONSE]</b></p>
<p>Shows the closed-loop frequency response for the selected gain. It is enabled and
disabled like the Bode Plot button, turns red while pressed, dims the other functions, and
is pressed again to return to the normal mode. Its span is chosen automatically from the
selected gain and the pole positions.</p>
<p>Rest the mouse on the plot to see a hint with the maximum and the minimum inside the plot
boundaries, the initial value (at the left edge) and the final value (at the right
edge).</p>
<p><b>[STEP RESPONSE]</b></p>
<p>Shows the closed-loop step response for the selected gain. It is enabled and disabled
like the other response buttons, turns red while pressed, dims the other functions, and is
pressed again to return to the normal mode. Its time span is chosen automatically from the
selected gain and the pole positions.</p>
<p>As with the frequency response, a hint over the plot lists the maximum and the minimum
inside the plot boundaries, the initial value (left edge) and the final value (right
edge).</p>
)TEXT");
}

}  // namespace vireo
