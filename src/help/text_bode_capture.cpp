/*
 * Holds the help text on copying the Bode plot, shown by TBodeCaptureForm.
 */
#include "help/help_texts.h"

namespace vireo {

QString BodeCaptureText() {
  // The raw string keeps quotes and line breaks as typed and ends at the closing parenthesis
  // followed by TEXT and a quote. HTML turns the line breaks inside a paragraph into spaces, so
  // lines can be rewrapped freely, but a literal angle bracket has to be an entity, as in the File
  // menu path. The step numbers are plain text and need renumbering by hand when a step is added
  // or removed.
  return QStringLiteral(R"TEXT(
<p>The Bode plot can be copied to the clipboard in two ways.</p>
<p><b>FIRST METHOD (Simple Capture)</b></p>
<p>Press Copy Image, or press the C key while the mouse is over the image and the C of the
Copy Image caption is underlined. The plot is copied as it is shown: with the C key the copy
holds the cursor line at the mouse position; a click on Copy Image copies the plot without a
cursor line, because the line goes as soon as the mouse leaves the plot.</p>
<p><b>SECOND METHOD (Complete Capture)</b></p>
<p>This method copies the readout of one frequency together with a picture that marks that
frequency with a stationary cursor line.</p>
<p>1. Make sure the red Bode Plot button has the focus (it has it after you pressed it, and
a click on the plot gives it back).</p>
<p>2. Move the mouse over the plot to place the cursor at the frequency of interest.</p>
<p>3. Without moving the mouse, press Enter twice: the first press returns to the root
locus, the second shows the Bode plot again.</p>
<p>4. Click, still without moving the mouse, to copy the text of the panel on the right.</p>
<p>5. Now move the mouse: a stationary cursor line stays at the captured position while the
moving cursor follows the mouse.</p>
<p>6. Paste the copied text wherever you want to keep it.</p>
<p>7. Click Copy Image to copy the picture with the stationary line.</p>
<p>Note: whenever the C of the Copy Image caption is underlined (the mouse is over the
image), the C key copies the image.</p>
<p>File &gt; Export Picture writes the plot as PNG, SVG or PDF; the PNG holds the cursor lines
as shown, while SVG and PDF pages leave the cursor lines out.</p>
)TEXT");
}

}  // namespace vireo
