#pragma once

#include <optional>
#include <vector>

#include "analysis/properties_text.h"
#include "help/help_dialog.h"

class QTextBlock;
class QTimer;

namespace vireo {

// The Locus Properties dialog of the Analysis menu: a read-only text in the look of the
// help dialogs, with OK, a Copy All that puts the whole text on the clipboard and flashes
// it for one 100 ms tick, and a Select Gain that hands the gain of the line holding the
// text cursor to the main window (so does a double-click on such a line). It is modeless:
// the user may scroll the gains of the main window while reading it.
class TLocusPropertiesForm : public HelpDialog {
  Q_OBJECT
 public:
  explicit TLocusPropertiesForm(QWidget* parent = nullptr);

  // Headings in bold, every line as it stands, an empty line between sections; a line
  // that wraps goes on under its own first character. The text is shown from its start.
  void SetProperties(const std::vector<TextSection>& sections);
  // Shows the dialog without holding the main window, or brings it to the front with its
  // text back at the first line when it is up already.
  void ShowModeless();
  // Whether the gains of the text may be selected: not while the main window has no locus
  // on screen to take them.
  void SetGainSelectionEnabled(bool enabled);

  QPushButton* CopyAllButton() const { return copyButton_; }
  QPushButton* SelectGainButton() const { return selectGainButton_; }
  QTimer* CopyFlashTimer() const { return timer_; }

  void CopyAllButtonClick();
  void CopyFlashTimerTimer();
  void SelectGainButtonClick();

 signals:
  // The user asked for the closed loop at this gain of the text.
  void GainSelected(double gain);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The gain a line gives, when it gives one and may be selected; of the line holding the
  // text cursor.
  std::optional<double> SelectableGain(const QTextBlock& line) const;
  std::optional<double> GainAtCursor() const;
  void UpdateSelectGainButton();

  QPushButton* copyButton_ = nullptr;
  QPushButton* selectGainButton_ = nullptr;
  QTimer* timer_ = nullptr;
  bool gainSelectionEnabled_ = true;
};

}  // namespace vireo
