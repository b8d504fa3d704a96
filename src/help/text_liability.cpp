/*
 * Returns the constant HTML text of the warranty disclaimer and liability terms, which ends with
 * an empty paragraph that is part of the string.
 */
#include "help/help_texts.h"

namespace vireo {

QString LiabilityText() {
  return QStringLiteral(R"TEXT(
<p>Vireo is provided "as is", without any warranty of any kind, express or implied,
including the warranties of merchantability and fitness for a particular purpose. Its
results are not guaranteed to be correct or complete: check them before you rely on them.
In no event shall its authors be liable for any damages whatsoever, direct, indirect,
incidental or consequential, arising from the use of this program or from the inability to
use it. By using Vireo you accept these terms.</p>
<p></p>
)TEXT");
}

}  // namespace vireo
