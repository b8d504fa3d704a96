#pragma once

#include <QString>

#include "help/help_dialog.h"

class QLabel;

namespace vireo {

// The About box: the program's picture, name and version, the limitation-of-liability
// notice, and two links, one opening the update web page, the other a new e-mail to the
// feedback address. Both addresses are fixed here; nothing from outside reaches a link.
class TAboutBox : public HelpDialog {
  Q_OBJECT

 public:
  static const char* const kUpdateAddress;    // the update web page, also the link's text
  static const char* const kFeedbackAddress;  // the e-mail address of the feedback link

  explicit TAboutBox(QWidget* parent = nullptr);

  // The version shown as "Version: <text>" at the next activation.
  void SetVersionText(const QString& versionText);

  QLabel* VersionLabel() const { return versionLabel_; }
  QLabel* UpdateLabel() const { return updateLabel_; }
  QLabel* FeedbackLabel() const { return label7_; }  // Label7

  void UpdateLabelClick();
  void Label7Click();

 protected:
  void Activate() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLabel* AddLabel(const char* name, const QString& text, QPoint pos, bool bold = false);
  QLabel* AddLink(const char* name, const QString& text, const QRect& rect);

  QString versionText_;
  QLabel* versionLabel_ = nullptr;
  QLabel* updateLabel_ = nullptr;
  QLabel* label7_ = nullptr;
};

}  // namespace vireo
