#pragma once

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <vector>

class QImage;
class QLabel;
class QPushButton;
class QTextEdit;
class QTimer;

namespace vireo {

// How the help text shows its vertical scroll bar.
enum class TextScrollBar { Always, AsNeeded, None };

// Where the keyboard focus goes when the dialog is shown.
enum class ShowFocus { Unchanged, Text, OkButton };

// How the help text is brought back to its first line when the dialog is shown: by putting
// the caret at the start, or by scrolling up 1000 lines and leaving the caret alone.
enum class ShowScroll { CaretToStart, ScrollUp1000Lines };

// Typeface of the help text: the help texts use the monospaced face at 16 px, the About
// box's notice the sans face at 13 px.
enum class TextFace { Mono16, Sans13 };

// The design of one help dialog: everything that differs between the dialogs is data.
struct HelpDialogDesign {
  const char* name = "";  // instance name, also the dialog's object name
  const char* caption = "";
  QSize client;
  bool whiteBackground = false;  // button face otherwise

  const char* textName = "";
  QRect textRect;
  TextScrollBar scrollBar = TextScrollBar::Always;
  bool borderlessText = false;
  bool selectionWithoutFocus = false;  // the selection stays visible when the text loses focus
  bool textOnButtonFace = false;       // white (window colour) otherwise
  TextFace textFace = TextFace::Mono16;
  QString html;

  const char* okName = "BitBtn1";
  QPoint okPos;

  ShowFocus focus = ShowFocus::OkButton;
  ShowScroll scroll = ShowScroll::CaretToStart;
};

// The shared shape of the help dialogs and the About box: a fixed-size dialog with a
// read-only rich text and an OK button. Esc closes it on key release, seen by the dialog
// before its controls (key preview), provided the key was pressed in this dialog as well.
// Every showing runs the activation rule of its design:
// word wrap on, the text back at its first line, the focus where the design wants it.
// The dialogs live for the whole run and are only hidden when closed.
// They are all created at start-up, but what they hold (the text and the pictures) is only
// filled in when the dialog is first shown or its text is first asked for, so that starting
// the program does not wait for content nobody may open.
class HelpDialog : public QDialog {
  Q_OBJECT

 public:
  // The text, with its content filled in.
  QTextEdit* RichEdit() const;
  QPushButton* OkButton() const { return okButton_; }

 protected:
  HelpDialog(QWidget* parent, const HelpDialogDesign& design);

  // The text control whether or not its content is there yet: for wiring it up (filters,
  // tooltips, comparisons in event filters) without filling it.
  QTextEdit* TextControl() const { return richEdit_; }

  // A fixed picture of `size` at `pos`: the label is placed now, `draw` paints it when the
  // content is filled in.
  void AddPicture(const char* name, QPoint pos, QSize size, QImage (*draw)());

  // A push button of the dialog at an absolute position (75 x 25 unless given).
  QPushButton* AddButton(const char* name, const QString& caption, QPoint pos,
                         QSize size = QSize(75, 25));

  // A Copy All button at `pos` and the 100 ms timer of its flash, created stopped; the
  // dialog connects them to its handlers, which call CopyAllText and EndCopyFlash.
  struct CopyAllControls {
    QPushButton* button = nullptr;
    QTimer* timer = nullptr;
  };
  CopyAllControls AddCopyAllButton(const char* buttonName, const char* timerName, QPoint pos);
  // The whole text to the clipboard, the text in the window-frame colour until `timer`
  // ticks (it is started unless it runs already), and the focus to OK.
  void CopyAllText(QTimer* timer);
  // The tick that ends the flash: the timer stops and the text takes its colour again.
  void EndCopyFlash(QTimer* timer);

  // The activation rule; subclasses add to it (the About box fills its version label).
  virtual void Activate();

  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void InstallKeyPreview();
  void CloseOnEscapeRelease();
  // Fills in the text and the pictures, once.
  void FillContent() const;

  struct Picture {
    QLabel* label = nullptr;
    QImage (*draw)() = nullptr;
  };

  bool escapePressed_ = false;  // Esc went down in this dialog and has not come up yet
  ShowFocus focus_;
  ShowScroll scroll_;
  QTextEdit* richEdit_ = nullptr;
  QPushButton* okButton_ = nullptr;
  QString html_;
  std::vector<Picture> pictures_;
  // Filling in is invisible from outside: whoever asks sees the content either way.
  mutable bool contentFilled_ = false;
};

// Puts the caret at the start of a text (selection start 0, length 0), which also scrolls
// it to its first line.
void MoveCaretToStart(QTextEdit* edit);

// Scrolls a text by whole lines (negative: up), as an edit control's line-scroll message
// does; the caret does not move.
void ScrollLines(QTextEdit* edit, int lines);

}  // namespace vireo
