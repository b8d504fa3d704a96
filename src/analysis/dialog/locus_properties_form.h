#pragma once

#include <vector>

#include "analysis/properties_text.h"
#include "help/help_dialog.h"

class QTimer;

namespace vireo {

// The Locus Properties dialog of the Analysis menu: a read-only text in the look of the
// help dialogs, with OK and a Copy All that puts the whole text on the clipboard and
// flashes it for one 100 ms tick. Its text is set before each showing.
class TLocusPropertiesForm : public HelpDialog {
  Q_OBJECT
 public:
  explicit TLocusPropertiesForm(QWidget* parent = nullptr);

  // Headings in bold, every line as it stands, an empty line between sections.
  void SetProperties(const std::vector<TextSection>& sections);

  QPushButton* CopyAllButton() const { return copyButton_; }
  QTimer* CopyFlashTimer() const { return timer_; }

  void CopyAllButtonClick();
  void CopyFlashTimerTimer();

 private:
  QPushButton* copyButton_ = nullptr;
  QTimer* timer_ = nullptr;
};

}  // namespace vireo
