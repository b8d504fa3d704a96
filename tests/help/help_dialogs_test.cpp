/*
 * Drives the help dialogs through simulated clicks, keys and show/hide cycles, and compares their
 * layout, texts, focus, search and closing behaviour with fixed expectations. Each test function,
 * and each row of its data table, gets a fresh hidden main window with a full set of dialogs as
 * its children, so nothing done to one dialog carries over to the next run. Tables name a dialog
 * by its object name, and the test looks it up among the created dialogs before acting on it. Most
 * checks need the dialog on screen first, because text wrapping, scroll position, focus and
 * pictures are settled by showing it. The look and the Enter key handling are installed once for
 * the whole run and must come before the first dialog is made.
 */
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QUrl>
#include <memory>

#include "help/dialogs.h"
#include "help/find_text_dialog.h"
#include "input/transfer_function.h"
#include "platform/classic_look.h"
#include "platform/enter_presses_button.h"
#include "platform/message_box_double.h"

using namespace vireo;

namespace {

// Records what the About box asks the desktop to open.
class UrlRecorder : public QObject {
  Q_OBJECT
 public:
  // Kept in the order of the calls, so a test can tell by index which link opened which address.
  QList<QUrl> opened;
 public slots:
  // QDesktopServices finds this handler by its name at run time. It must therefore stay a slot
  // that takes one QUrl, and a rename has to be repeated in the setUrlHandler calls.
  void Open(const QUrl& url) { opened.append(url); }
};

// Reads the palette in force at the time of the call, so expected colours follow the installed
// look instead of being written out as numbers.
QColor AppColor(QPalette::ColorRole role) {
  return QApplication::palette().color(role);
}

}  // namespace

// Qt Test runs the private slots as tests, apart from a few reserved names. A slot ending in _data
// fills the table for the slot of the same name without that ending, which then runs once for each
// row. The helpers stand under plain private so that they are not taken for tests.
class HelpDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs once, before the first test.
  void initTestCase();
  // Runs before each test function and again before each row of a table, so a row may resize,
  // scroll or fill its dialog without undoing it.
  void init();
  void cleanup();

  // Compares the list from AllDialogs and the children of the main window with the same names. The
  // second comparison is on the whole child list, so any further named or unnamed child of the
  // main window would fail it.
  void createdInProgramOrderAsChildrenOfTheMainWindow();
  void designOfEachDialog_data();
  void designOfEachDialog();
  void okAndEscCloseEveryDialog_data();
  // Covers the two ways of closing and the result each leaves behind: Accepted for OK, Rejected
  // for Esc.
  void okAndEscCloseEveryDialog();
  void activationRule_data();
  // Shows a dialog, spoils its scroll position, caret, focus and wrapping, hides it, and shows it
  // again. What differs after the second showing is what activation puts right.
  void activationRule();
  void picturesAtTheirPlaces_data();
  void picturesAtTheirPlaces();
  void textsWithoutScrollBarFitTheirArea_data();
  void textsWithoutScrollBarFitTheirArea();
  void helpTextsCoverTheirHeadings_data();
  void helpTextsCoverTheirHeadings();

  void aboutBoxShowsTheVersionGivenToIt();
  void aboutBoxLinksOpenOurAddressesAndReturnFocusToOk();
  // Tries both ways the focus can reach the text, by Tab and by mouse. In either case it must end
  // on OK.
  void aboutBoxLiabilityTextPassesFocusToOk();

  void bodePhaseDeltaCentresOnTheMainWindow_data();
  // Checks the arithmetic alone, with made-up frames and no window on screen. The next test checks
  // that the real dialog is placed by the same formula.
  void bodePhaseDeltaCentresOnTheMainWindow();
  void bodePhaseDeltaOpensCentredOnItsParent();

  void bodeCaptureCopyAllCopiesTheTextAndFlashes();

  void findDialogOpensFromTheTextAndSearchButton_data();
  void findDialogOpensFromTheTextAndSearchButton();
  void searchWalksForwardThroughMatchesWithoutWrapping_data();
  // Finds the match positions with its own scan of the plain text, then expects one press of Find
  // Next to reach each of them in turn.
  void searchWalksForwardThroughMatchesWithoutWrapping();
  void searchWithoutSelectionStartsAtTheTop();
  void closingDropsSelectionAndFindDialogKeepsItsText();
  void escInTheFindDialogClosesOnlyTheFindDialog();
  void enterPressesTheFocusedButtonAndTheDefaultButtonElsewhere();
  // Ties the help text to the program: the messages come from the real check of the gain limits,
  // so rewording one without the other fails here.
  void gainLimitsHelpQuotesTheMessagesTheProgramShows();

 private:
  // Gives null when no dialog has that object name, which is why tests check the result before
  // using it.
  HelpDialog* Dialog(const QString& name) const;
  void Show(QDialog* dialog);
  SearchableHelpDialog* Searchable(const QString& name) const;

  // Owns the dialogs through Qt parenting: deleting this window deletes them.
  std::unique_ptr<QWidget> main_;
  // Plain pointers into the children of main_. They are valid from init to cleanup and must not be
  // deleted through this member.
  Dialogs dialogs_;
};

// The dialogs are checked in the look and with the keys the program gives them.
void HelpDialogsTest::initTestCase() {
  // Has to precede init, since the dialogs are later compared with the application palette and
  // with the fonts of this look.
  UseClassicLook(*qApp);
  // Installed on the application object, so one call serves the dialogs of all the tests that
  // follow.
  InstallEnterPressesFocusedButton(QCoreApplication::instance());
}

void HelpDialogsTest::init() {
  main_ = std::make_unique<QWidget>();
  // The window is given its geometry but is not shown. A test that depends on where it really
  // stands has to show it itself.
  main_->setGeometry(100, 80, 871, 588);
  dialogs_ = CreateDialogs(main_.get());
}

void HelpDialogsTest::cleanup() {
  // Deletes the dialogs along with their parent, after which the pointers are cleared so that none
  // is left pointing at a deleted dialog.
  main_.reset();
  dialogs_ = Dialogs{};
}

HelpDialog* HelpDialogsTest::Dialog(const QString& name) const {
  for (HelpDialog* dialog : AllDialogs(dialogs_)) {
    if (dialog->objectName() == name) return dialog;
  }
  return nullptr;
}

void HelpDialogsTest::Show(QDialog* dialog) {
  dialog->show();
  // On a timeout QVERIFY records the failure and returns from this helper, not from the calling
  // test, which goes on with its next line.
  QVERIFY(QTest::qWaitForWindowExposed(dialog));
}

void HelpDialogsTest::createdInProgramOrderAsChildrenOfTheMainWindow() {
  const QStringList expected = {"AboutBox",
                                "BodeCaptureForm",
                                "EstDampingForm",
                                "GainLimitsForm",
                                "PlottingColorForm",
                                "PlottingDensityForm",
                                "UsingButtonsForm",
                                "ResidualGainForm",
                                "ZoomingForm",
                                "DesignForm",
                                "LocusMethodForm",
                                "BodePhaseDeltaForm",
                                "EnteringOpenLoopFunctionForm"};
  QStringList names;
  for (HelpDialog* dialog : AllDialogs(dialogs_)) {
    QVERIFY(dialog);
    QCOMPARE(dialog->parentWidget(), main_.get());
    // A child widget is normally embedded in its parent. Being a window as well as a child lets
    // the dialog float on its own while its lifetime still belongs to the main window.
    QVERIFY(dialog->isWindow());
    QVERIFY(!dialog->isVisible());
    names << dialog->objectName();
  }
  QCOMPARE(names, expected);
  // Creation order is the order of the main window's children.
  QStringList childOrder;
  // QObject keeps its children in the order they were added, so this list shows the order of
  // construction independently of AllDialogs.
  for (QObject* child : main_->children()) childOrder << child->objectName();
  QCOMPARE(childOrder, expected);
}

void HelpDialogsTest::designOfEachDialog_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QSize>("client");
  QTest::addColumn<QString>("textName");
  QTest::addColumn<QRect>("textRect");
  // Holds a Qt::ScrollBarPolicy as an int, which needs no further type registration in the table.
  QTest::addColumn<int>("scrollBar");
  QTest::addColumn<QString>("okName");
  QTest::addColumn<QPoint>("okPos");
  QTest::addColumn<bool>("white");

  // Plain ints on purpose: a value streamed into a row must have exactly the type of its column,
  // and an enum value would not match the int column.
  const int on = Qt::ScrollBarAlwaysOn, needed = Qt::ScrollBarAsNeeded,
            off = Qt::ScrollBarAlwaysOff;
  QTest::newRow("entering") << "EnteringOpenLoopFunctionForm"
                            << "Entering the Open-loop Function" << QSize(645, 461)
                            << "EnteringFunctionsRichEdit" << QRect(0, 0, 645, 423) << on
                            << "BitBtn1" << QPoint(285, 429) << false;
  QTest::newRow("buttons") << "UsingButtonsForm"
                           << "Using Buttons" << QSize(675, 442) << "ButtonsRichEdit"
                           << QRect(0, 0, 675, 403) << on << "BitBtn1" << QPoint(300, 409) << false;
  // The text starts 2 pixels left of the client area and is 647 wide, so it ends at 645, the right
  // edge. Its top at 115 leaves room for the picture, which ends at 8 + 96 = 104.
  QTest::newRow("phase delta") << "BodePhaseDeltaForm"
                               << "Bode Phase Delta Control" << QSize(645, 456)
                               << "BodePhaseDeltaRichEdit" << QRect(-2, 115, 647, 302) << on
                               << "BodePhaseDeltaBitBtn" << QPoint(285, 423) << false;
  QTest::newRow("capture") << "BodeCaptureForm"
                           << "Capturing the Bode Image" << QSize(598, 514) << "BodeCaptureRichEdit"
                           << QRect(0, 0, 598, 473) << on << "BodeOkayButton" << QPoint(261, 481)
                           << false;
  QTest::newRow("default gain") << "ResidualGainForm"
                                << "Default Gain" << QSize(634, 577) << "ResidualGainRichEdit"
                                << QRect(0, 0, 634, 537) << on << "BitBtn1" << QPoint(280, 543)
                                << false;
  QTest::newRow("damping") << "EstDampingForm"
                           << "Estimated Damping Factor" << QSize(598, 436) << "EstDampingRichEdit"
                           << QRect(0, 0, 598, 396) << on << "BitBtn1" << QPoint(262, 402) << false;
  QTest::newRow("gain limits") << "GainLimitsForm"
                               << "Gain Limits" << QSize(944, 485) << "GainLimitsRichEdit"
                               << QRect(0, 0, 944, 446) << needed << "BitBtn1" << QPoint(434, 452)
                               << false;
  QTest::newRow("color") << "PlottingColorForm"
                         << "Plotting Color" << QSize(598, 254) << "PlottingColorRichEdit"
                         << QRect(0, 0, 598, 217) << off << "BitBtn1" << QPoint(262, 223) << false;
  QTest::newRow("density") << "PlottingDensityForm"
                           << "Plotting Density" << QSize(645, 246) << "PlottingDensityRichEdit"
                           << QRect(0, 0, 645, 210) << off << "BitBtn1" << QPoint(285, 216)
                           << false;
  QTest::newRow("zooming") << "ZoomingForm"
                           << "Zooming" << QSize(598, 419) << "ZoomingRichEdit"
                           << QRect(0, 0, 598, 375) << off << "BitBtn1" << QPoint(261, 386)
                           << false;
  QTest::newRow("design") << "DesignForm"
                          << "Design on the Plane" << QSize(645, 500) << "DesignRichEdit"
                          << QRect(0, 0, 645, 461) << needed << "BitBtn1" << QPoint(285, 468)
                          << false;
  // The one row with a white background. The diagram above the text ends at 16 + 187 = 203, just
  // before the text begins at 209.
  QTest::newRow("locus method") << "LocusMethodForm"
                                << "The Root Locus Method" << QSize(598, 638)
                                << "ControlTextRichEdit" << QRect(8, 209, 585, 384) << on
                                << "BitBtn1" << QPoint(261, 607) << true;
  QTest::newRow("about") << "AboutBox"
                         << "About Vireo" << QSize(418, 545) << "LiabilityRichEdit"
                         << QRect(25, 142, 369, 203) << off << "OkayBitBtn" << QPoint(171, 508)
                         << false;
}

void HelpDialogsTest::designOfEachDialog() {
  QFETCH(QString, name);
  QFETCH(QString, caption);
  QFETCH(QSize, client);
  QFETCH(QString, textName);
  QFETCH(QRect, textRect);
  QFETCH(int, scrollBar);
  QFETCH(QString, okName);
  QFETCH(QPoint, okPos);
  QFETCH(bool, white);

  HelpDialog* dialog = Dialog(name);
  QVERIFY(dialog);
  QCOMPARE(dialog->windowTitle(), caption);
  QCOMPARE(dialog->size(), client);
  // Minimum and maximum both equal to the design size mean that the user cannot resize the dialog,
  // so the fixed positions below stay right.
  QCOMPARE(dialog->minimumSize(), client);
  QCOMPARE(dialog->maximumSize(), client);
  QVERIFY(!(dialog->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
  QCOMPARE(dialog->font().family(), QString("Liberation Sans"));
  QCOMPARE(dialog->font().pixelSize(), 11);
  QCOMPARE(dialog->palette().color(QPalette::Window),
           white ? QColor(Qt::white) : AppColor(QPalette::Button));

  auto* text = dialog->findChild<QTextEdit*>(textName);
  QVERIFY(text);
  // The object found by name and the one returned by the accessor must be the same, because other
  // tests rely on the accessor alone.
  QCOMPARE(text, dialog->RichEdit());
  QCOMPARE(text->geometry(), textRect);
  QVERIFY(text->isReadOnly());
  QCOMPARE(int(text->verticalScrollBarPolicy()), scrollBar);
  QVERIFY(!text->toPlainText().trimmed().isEmpty());
  // The About box sets its text in the proportional face at 13 pixels; the other dialogs use the
  // fixed-width face at 16. Sizes in pixels do not change with the screen resolution, which the
  // pixel positions in the table need.
  const bool about = name == "AboutBox";
  QCOMPARE(text->font().family(), QString(about ? "Liberation Sans" : "Liberation Mono"));
  QCOMPARE(text->font().pixelSize(), about ? 13 : 16);

  auto* ok = dialog->findChild<QPushButton*>(okName);
  QVERIFY(ok);
  QCOMPARE(ok, dialog->OkButton());
  // The size is the same for the OK button of each dialog, so the table gives only the position.
  QCOMPARE(ok->geometry(), QRect(okPos, QSize(75, 25)));
  QCOMPARE(ok->text(), QString("OK"));
}

void HelpDialogsTest::okAndEscCloseEveryDialog_data() {
  QTest::addColumn<QString>("name");
  for (const char* name :
       {"AboutBox", "BodeCaptureForm", "EstDampingForm", "GainLimitsForm", "PlottingColorForm",
        "PlottingDensityForm", "UsingButtonsForm", "ResidualGainForm", "ZoomingForm", "DesignForm",
        "LocusMethodForm", "BodePhaseDeltaForm", "EnteringOpenLoopFunctionForm"}) {
    QTest::newRow(name) << QString(name);
  }
}

void HelpDialogsTest::okAndEscCloseEveryDialog() {
  QFETCH(QString, name);
  HelpDialog* dialog = Dialog(name);
  QVERIFY(dialog);

  Show(dialog);
  QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
  QVERIFY(!dialog->isVisible());
  // The result has to be read after hiding and before the next showing, since a new showing starts
  // the dialog's result afresh.
  QCOMPARE(dialog->result(), int(QDialog::Accepted));
  QVERIFY2(dialog->parent() == main_.get(), "closing hides the dialog, it is not destroyed");

  // Esc acts on release, whichever control has the focus (the OK button included).
  for (QWidget* target :
       {static_cast<QWidget*>(dialog->RichEdit()), static_cast<QWidget*>(dialog->OkButton())}) {
    Show(dialog);
    target->setFocus();
    // A plain QDialog rejects on the press of Esc. This step fails if a dialog lets the press
    // through to that default handling.
    QTest::keyPress(target, Qt::Key_Escape);
    QVERIFY2(dialog->isVisible(), "the key press alone does not close");
    QTest::keyRelease(target, Qt::Key_Escape);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
  }

  // Another key released does not close it.
  Show(dialog);
  // A full click, press and release, so a dialog that closed on the release of just any key would
  // be caught.
  QTest::keyClick(dialog->OkButton(), Qt::Key_A);
  QVERIFY(dialog->isVisible());
}

void HelpDialogsTest::activationRule_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("focus");  // "text", "ok" or "unchanged"
  // True where activation moves only the scroll bar and leaves the caret alone; false where it
  // puts the caret at the start, which also drops the selection.
  QTest::addColumn<bool>("scrollInsteadOfCaret");

  QTest::newRow("entering: focus not moved") << "EnteringOpenLoopFunctionForm"
                                             << "unchanged" << false;
  QTest::newRow("buttons") << "UsingButtonsForm"
                           << "text" << false;
  QTest::newRow("phase delta") << "BodePhaseDeltaForm"
                               << "ok" << false;
  QTest::newRow("capture") << "BodeCaptureForm"
                           << "ok" << false;
  QTest::newRow("default gain: scrolled up, caret kept") << "ResidualGainForm"
                                                         << "ok" << true;
  QTest::newRow("damping") << "EstDampingForm"
                           << "text" << false;
  QTest::newRow("gain limits") << "GainLimitsForm"
                               << "ok" << false;
  QTest::newRow("color") << "PlottingColorForm"
                         << "ok" << false;
  QTest::newRow("density") << "PlottingDensityForm"
                           << "ok" << false;
  QTest::newRow("zooming") << "ZoomingForm"
                           << "ok" << false;
  QTest::newRow("locus method") << "LocusMethodForm"
                                << "text" << false;
  QTest::newRow("about") << "AboutBox"
                         << "ok" << false;
}

void HelpDialogsTest::activationRule() {
  QFETCH(QString, name);
  QFETCH(QString, focus);
  QFETCH(bool, scrollInsteadOfCaret);
  HelpDialog* dialog = Dialog(name);
  QVERIFY(dialog);
  QTextEdit* text = dialog->RichEdit();
  // The rule must show even where the text happens to fit: make it long enough to scroll.
  if (scrollInsteadOfCaret) text->append(QString("more\n").repeated(80));

  // The first showing lays the text out, so that the scroll bar has its real range when it is
  // moved to its maximum below.
  Show(dialog);
  QCOMPARE(text->lineWrapMode(), QTextEdit::WidgetWidth);

  // Leave the dialog scrolled to the end with a selection there and the focus elsewhere.
  QTextCursor cursor(text->document());
  cursor.movePosition(QTextCursor::End);
  // Moving left with the anchor kept leaves the anchor at the end and the caret three characters
  // before it. In a text ending at position 1000, the selection is 997 to 1000 and the caret is at
  // 997.
  cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, 3);
  text->setTextCursor(cursor);
  // Read back after the cursor is set, as this is the caret position that a scroll-only dialog
  // must still have on the second showing.
  const int endPosition = text->textCursor().position();
  text->verticalScrollBar()->setValue(text->verticalScrollBar()->maximum());
  // Picks the control that the rule does not name, so that focus found in the right place later
  // has really been moved there. For "unchanged" the text is taken, and it must simply keep the
  // focus.
  QWidget* elsewhere = focus == "text" ? static_cast<QWidget*>(dialog->OkButton()) : text;
  elsewhere->setFocus();
  // Asked of the dialog and not assumed to be the control just chosen, because a dialog may
  // redirect the focus, as the About box does from its text to OK.
  QWidget* focusBefore = dialog->focusWidget();
  dialog->hide();
  // Changed while the dialog is hidden, so the wrapping seen after the next showing must have been
  // set by that showing.
  text->setLineWrapMode(QTextEdit::NoWrap);

  Show(dialog);
  QCOMPARE(text->lineWrapMode(), QTextEdit::WidgetWidth);
  QCOMPARE(text->verticalScrollBar()->value(), 0);
  if (scrollInsteadOfCaret) {
    // If everything fitted, the scroll value would be 0 whatever the dialog did, and the check
    // above would prove nothing.
    QVERIFY2(text->verticalScrollBar()->maximum() > 0, "the text must be long enough to scroll");
    QCOMPARE(text->textCursor().position(), endPosition);
  } else {
    QCOMPARE(text->textCursor().position(), 0);
    QVERIFY(!text->textCursor().hasSelection());
  }
  if (focus == "text") QCOMPARE(dialog->focusWidget(), static_cast<QWidget*>(text));
  if (focus == "ok") QCOMPARE(dialog->focusWidget(), static_cast<QWidget*>(dialog->OkButton()));
  if (focus == "unchanged") QCOMPARE(dialog->focusWidget(), focusBefore);
}

void HelpDialogsTest::picturesAtTheirPlaces_data() {
  QTest::addColumn<QString>("dialog");
  QTest::addColumn<QString>("picture");
  QTest::addColumn<QRect>("rect");
  QTest::newRow("about") << "AboutBox"
                         << "Image1" << QRect(35, 32, 44, 44);
  QTest::newRow("phase delta figure") << "BodePhaseDeltaForm"
                                      << "BodePhaseDeltaImage" << QRect(151, 8, 342, 96);
  QTest::newRow("system diagram") << "LocusMethodForm"
                                  << "SystemDiagramImage" << QRect(85, 16, 428, 187);
}

void HelpDialogsTest::picturesAtTheirPlaces() {
  QFETCH(QString, dialog);
  QFETCH(QString, picture);
  QFETCH(QRect, rect);
  auto* label = Dialog(dialog)->findChild<QLabel*>(picture);
  QVERIFY(label);
  // The place is checked before showing, so it must be right from construction, unlike the picture
  // itself.
  QCOMPARE(label->geometry(), rect);
  // The picture is drawn when its dialog is first shown.
  Show(Dialog(dialog));
  const QImage image = label->pixmap().toImage();
  // The drawn image must fill its label exactly, pixel for pixel, so it is neither scaled nor
  // clipped.
  QCOMPARE(image.size(), rect.size());
  // Something is drawn: the picture is not one flat colour.
  const QRgb first = image.pixel(0, 0);
  bool varied = false;
  // Both loops test the flag, so the scan stops at the first pixel that differs from the top left
  // one.
  for (int y = 0; y < image.height() && !varied; ++y) {
    for (int x = 0; x < image.width() && !varied; ++x) varied = image.pixel(x, y) != first;
  }
  QVERIFY(varied);
}

void HelpDialogsTest::textsWithoutScrollBarFitTheirArea_data() {
  QTest::addColumn<QString>("name");
  // These are the dialogs whose row in designOfEachDialog_data has the scroll bar off. A dialog
  // switched to that policy should be added here too.
  for (const char* name : {"PlottingColorForm", "PlottingDensityForm", "ZoomingForm", "AboutBox"}) {
    QTest::newRow(name) << QString(name);
  }
}

// With no scroll bar, text below the visible area could never be read.
void HelpDialogsTest::textsWithoutScrollBarFitTheirArea() {
  QFETCH(QString, name);
  HelpDialog* dialog = Dialog(name);
  // Comes before the measuring, since the height of the text depends on the width at which it is
  // wrapped.
  Show(dialog);
  QTextEdit* text = dialog->RichEdit();
  QVERIFY(text->document()->size().height() <= text->viewport()->height());
  // A hidden scroll bar still keeps its range, so a maximum of 0 confirms that nothing lies below
  // the visible area.
  QCOMPARE(text->verticalScrollBar()->maximum(), 0);
}

void HelpDialogsTest::helpTextsCoverTheirHeadings_data() {
  QTest::addColumn<QString>("name");
  // Phrases are matched exactly, case included. Line wrapping on screen does not matter, as
  // wrapped lines are not broken in the plain text, but a phrase must lie within one paragraph.
  QTest::addColumn<QStringList>("headings");
  QTest::newRow("entering") << "EnteringOpenLoopFunctionForm"
                            << QStringList{"GETTING STARTED - ENTERING COEFFICIENTS",
                                           "ENTERING THE NUMERATOR COEFFICIENTS",
                                           "ENTERING THE DENOMINATOR COEFFICIENTS",
                                           "1 0 -24 64 -48", "1 +2e2 3E3 -5E0"};
  QTest::newRow("buttons") << "UsingButtonsForm"
                           << QStringList{
                                  "[BODE PLOT]",     "[CALCULATE]",
                                  "[COPY IMAGE]",    "[FREQ RESPONSE]",
                                  "[STEP RESPONSE]", "CLICK AGAIN TO RETURN TO NORMAL MODE"};
  QTest::newRow("phase delta") << "BodePhaseDeltaForm"
                               << QStringList{"THE REASON FOR THE BODE PLOT PHASE DELTA OPTION",
                                              "USING THE PHASE DELTA FEATURE"};
  QTest::newRow("capture") << "BodeCaptureForm"
                           << QStringList{"FIRST METHOD (Simple Capture)",
                                          "SECOND METHOD (Complete Capture)"};
  // The quoted result follows from the quoted function: the leading coefficients are 10 and 5, and
  // 10/5 = 2. Changing the example in the help means changing both strings.
  QTest::newRow("default gain") << "ResidualGainForm"
                                << QStringList{"(10s^2 + 20s + 30) / (5s^2 + 50s + 10)", "10/5 = 2",
                                               "The Default Gain Is Outside of the Selected "
                                               "Gain Limits"};
  QTest::newRow("damping") << "EstDampingForm"
                           << QStringList{"BASIC ROOT LOCUS DAMPING FACTOR RULE",
                                          "VIREO CAN DETERMINE THE DAMPING FACTOR FOR YOU",
                                          "A SPECIAL NOTE ABOUT THE \"ESTIMATED\" DAMPING FACTOR",
                                          "THE DAMPING FACTOR IS NOT DISPLAYED UNDER CERTAIN "
                                          "CONDITIONS",
                                          "THE CALCULATED DAMPING FACTOR MUST BE INTERPRETED"};
  QTest::newRow("gain limits") << "GainLimitsForm"
                               << QStringList{"Illegal Limits (Max not greater than Min)",
                                              "Illegal Limits (Must have same sign)", "-25 / -420"};
  QTest::newRow("locus method") << "LocusMethodForm"
                                << QStringList{"THE ROOT LOCUS METHOD",
                                               "THE LINEAR CLOSED-LOOP SYSTEM",
                                               "BETTER THAN BODE PLOTS",
                                               "THE POWER OF THE ROOT LOCUS METHOD",
                                               "UNDERSTANDING THE ROOT LOCUS METHOD",
                                               "ZEROS",
                                               "POLES",
                                               "THE MIGRATING POLES FORM THE ROOT LOCUS",
                                               "LOCATING THE ROOT LOCUS ON THE COMPLEX PLANE",
                                               "BASIC RULES",
                                               "CHARACTERISTICS OF A TYPICAL ROOT LOCUS PLOT",
                                               "MIGRATING POLES IN THE VIREO PROGRAM",
                                               "LOCUS PROPERTIES",
                                               "The dialog stays open beside the main window",
                                               "double-click the line, or click it and press "
                                               "Select Gain",
                                               "1948",
                                               "C(s)/R(s) = G(s) / (1 + G(s)H(s))",
                                               "abs[G(s)H(s)] = abs[1/K]"};
}

void HelpDialogsTest::helpTextsCoverTheirHeadings() {
  QFETCH(QString, name);
  QFETCH(QStringList, headings);
  const QString text = Dialog(name)->RichEdit()->toPlainText();
  for (const QString& heading : headings) {
    QVERIFY2(text.contains(heading), qPrintable(heading));
  }
}

void HelpDialogsTest::aboutBoxShowsTheVersionGivenToIt() {
  TAboutBox* about = dialogs_.AboutBox;
  QCOMPARE(about->VersionLabel()->text(), QString("Version:"));
  // Storing the text must not touch the label yet; the dialog puts it together with the "Version:"
  // prefix when it is activated.
  about->SetVersionText("6.3.1.0 - 32 Bits");
  QCOMPARE(about->VersionLabel()->text(), QString("Version:"));  // filled on activation
  Show(about);
  QCOMPARE(about->VersionLabel()->text(), QString("Version: 6.3.1.0 - 32 Bits"));
  QCOMPARE(about->VersionLabel()->pos(), QPoint(140, 48));
  // A whole label: its width follows the text, which is not cut short.
  QVERIFY(about->VersionLabel()->width() >=
          about->VersionLabel()->fontMetrics().horizontalAdvance(about->VersionLabel()->text()));
  QCOMPARE(about->VersionLabel()->font().pixelSize(), 13);
}

void HelpDialogsTest::aboutBoxLinksOpenOurAddressesAndReturnFocusToOk() {
  UrlRecorder recorder;
  // Sends https and mailto addresses opened through QDesktopServices to the recorder, so that the
  // test starts no browser or mail program.
  QDesktopServices::setUrlHandler("https", &recorder, "Open");
  QDesktopServices::setUrlHandler("mailto", &recorder, "Open");
  TAboutBox* about = dialogs_.AboutBox;
  Show(about);

  QCOMPARE(about->UpdateLabel()->geometry(), QRect(40, 392, 340, 16));
  // Designed 202 x 16 at (108, 471); the wider stand-in face may widen it, never cut it.
  QCOMPARE(about->FeedbackLabel()->pos(), QPoint(108, 471));
  QVERIFY(about->FeedbackLabel()->width() >= 202);
  QVERIFY(about->FeedbackLabel()->width() >=
          about->FeedbackLabel()->fontMetrics().horizontalAdvance(about->FeedbackLabel()->text()));
  // The right side of a QRect is left + width - 1. From 108 the label may be at most 310 wide in
  // this 418-pixel dialog: 108 + 310 - 1 = 417, which is still below 418.
  QVERIFY(about->FeedbackLabel()->geometry().right() < about->width());
  QCOMPARE(about->FeedbackLabel()->text(), QString("SEND FEEDBACK TO THE AUTHOR"));
  QCOMPARE(about->UpdateLabel()->cursor().shape(), Qt::PointingHandCursor);

  // Activation has already put the focus on OK. It is moved away first, or the check after the
  // click would pass without the link returning anything.
  about->RichEdit()->clearFocus();
  about->UpdateLabel()->setFocus();
  QTest::mouseClick(about->UpdateLabel(), Qt::LeftButton);
  QCOMPARE(about->focusWidget(), static_cast<QWidget*>(about->OkButton()));
  QTest::mouseClick(about->FeedbackLabel(), Qt::LeftButton);
  QTest::mouseClick(about->FeedbackLabel(), Qt::RightButton);  // only the left button clicks

  // The handlers apply to the whole process and refer to a recorder that lives only in this
  // function, so they are taken off before it goes out of scope.
  QDesktopServices::unsetUrlHandler("https");
  QDesktopServices::unsetUrlHandler("mailto");
  // Three clicks were made, but the right click must not count: one address from the update link
  // and one from the feedback link.
  QCOMPARE(recorder.opened.size(), 2);
  QCOMPARE(recorder.opened[0], QUrl(TAboutBox::kUpdateAddress));
  QCOMPARE(about->UpdateLabel()->text(), QString(TAboutBox::kUpdateAddress));
  QCOMPARE(recorder.opened[1].scheme(), QString("mailto"));
  // The path of a mailto address is the recipient alone. A query such as a subject would not be
  // part of this comparison.
  QCOMPARE(recorder.opened[1].path(), QString(TAboutBox::kFeedbackAddress));
  QCOMPARE(about->focusWidget(), static_cast<QWidget*>(about->OkButton()));
}

void HelpDialogsTest::aboutBoxLiabilityTextPassesFocusToOk() {
  TAboutBox* about = dialogs_.AboutBox;
  Show(about);
  // QApplication::focusWidget reports the focus of the active window, so the checks below mean
  // nothing until the dialog has become active.
  QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(about));
  QVERIFY(about->RichEdit()->toPlainText().contains("as is"));

  // Tab from the last control before it in the focus chain lands on OK, not the text.
  QWidget* before = about->RichEdit()->previousInFocusChain();
  while (!(before->focusPolicy() & Qt::TabFocus)) before = before->previousInFocusChain();
  before->setFocus(Qt::TabFocusReason);
  QTest::keyClick(before, Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(about->OkButton()));

  // The mouse reason imitates a click into the text, the second way in besides Tab.
  about->RichEdit()->setFocus(Qt::MouseFocusReason);
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(about->OkButton()));
}

void HelpDialogsTest::bodePhaseDeltaCentresOnTheMainWindow_data() {
  QTest::addColumn<QRect>("mainFrame");
  QTest::addColumn<QSize>("dialogFrame");
  QTest::addColumn<QPoint>("topLeft");
  // The dialog starts at half the main frame less half its own: 100 + 436 - 323 = 213 across and
  // 80 + 320 - 240 = 160 down.
  QTest::newRow("even sizes") << QRect(100, 80, 872, 640) << QSize(646, 480) << QPoint(213, 160);
  // Each half is rounded down by itself: 871 / 2 = 435 and 645 / 2 = 322 give 113, while 589 / 2 =
  // 294 and 457 / 2 = 228 give 66.
  QTest::newRow("odd sizes divide down")
      << QRect(0, 0, 871, 589) << QSize(645, 457) << QPoint(435 - 322, 294 - 228);
  // A dialog larger than the main window sticks out evenly on both sides, so the position may be
  // negative: here -165 across and -130 down. The formula does not hold it back to the screen.
  QTest::newRow("main window smaller than the dialog")
      << QRect(10, 10, 300, 200) << QSize(651, 480) << QPoint(10 + 150 - 325, 10 + 100 - 240);
}

void HelpDialogsTest::bodePhaseDeltaCentresOnTheMainWindow() {
  QFETCH(QRect, mainFrame);
  QFETCH(QSize, dialogFrame);
  QFETCH(QPoint, topLeft);
  QCOMPARE(TBodePhaseDeltaForm::CentredOn(mainFrame, dialogFrame), topLeft);
}

void HelpDialogsTest::bodePhaseDeltaOpensCentredOnItsParent() {
  main_->show();
  QVERIFY(QTest::qWaitForWindowExposed(main_.get()));
  // Moved after being shown, so the dialog has to use the present position and not the one from
  // init.
  main_->move(37, 51);
  TBodePhaseDeltaForm* dialog = dialogs_.BodePhaseDeltaForm;
  Show(dialog);
  // Both frames are read after the dialog is up, window borders included, so the test does not
  // depend on border sizes or on where the window manager put the main window. Without borders at
  // (37, 51), the dialog would open at 37 + 435 - 322 = 150 and 51 + 294 - 228 = 117.
  const QRect mainFrame = main_->frameGeometry();
  const QRect frame = dialog->frameGeometry();
  QCOMPARE(frame.left(), mainFrame.left() + mainFrame.width() / 2 - frame.width() / 2);
  QCOMPARE(frame.top(), mainFrame.top() + mainFrame.height() / 2 - frame.height() / 2);
}

void HelpDialogsTest::bodeCaptureCopyAllCopiesTheTextAndFlashes() {
  TBodeCaptureForm* dialog = dialogs_.BodeCaptureForm;
  QCOMPARE(dialog->BodeCopyButton()->geometry(), QRect(416, 481, 75, 25));
  QCOMPARE(dialog->BodeCopyButton()->text(), QString("Copy All"));
  QCOMPARE(dialog->BodeTimer()->interval(), 100);
  // The timer is already running when the dialog is created. Waiting for it to stop keeps that
  // first tick from ending the flash tested below too early.
  QTRY_VERIFY(!dialog->BodeTimer()->isActive());  // its first tick after creation
  const QColor normal = AppColor(QPalette::Base);
  QCOMPARE(dialog->RichEdit()->palette().color(QPalette::Base), normal);

  Show(dialog);
  // Emptied first, so that the text found afterwards can only have come from the button.
  QApplication::clipboard()->clear();
  dialog->RichEdit()->setFocus();
  QTest::mouseClick(dialog->BodeCopyButton(), Qt::LeftButton);
  QCOMPARE(QApplication::clipboard()->text(), dialog->RichEdit()->toPlainText());
  // Checked right after the click, while the flash still lasts; the timer that ends it has an
  // interval of 100 milliseconds.
  QVERIFY(dialog->RichEdit()->palette().color(QPalette::Base) != normal);
  QVERIFY(dialog->BodeTimer()->isActive());
  QCOMPARE(dialog->focusWidget(), static_cast<QWidget*>(dialog->OkButton()));
  QTRY_COMPARE(dialog->RichEdit()->palette().color(QPalette::Base), normal);
  // Not waited for: the tick that restores the colour must also stop the timer, or it would go on
  // firing.
  QVERIFY(!dialog->BodeTimer()->isActive());
}

SearchableHelpDialog* HelpDialogsTest::Searchable(const QString& name) const {
  // The cast gives null for a help dialog without search as well as for an unknown name.
  return qobject_cast<SearchableHelpDialog*>(Dialog(name));
}

void HelpDialogsTest::findDialogOpensFromTheTextAndSearchButton_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("trigger");
  QTest::addColumn<bool>("opens");
  // Each of the two searchable dialogs gets the same six triggers, three that open the find dialog
  // and three near misses that must not.
  for (const char* name : {"UsingButtonsForm", "LocusMethodForm"}) {
    const QString n(name);
    QTest::addRow("%s: Ctrl+F in the text", name) << n << "ctrl+f text" << true;
    QTest::addRow("%s: right click in the text", name) << n << "right text" << true;
    QTest::addRow("%s: Search button", name) << n << "search" << true;
    QTest::addRow("%s: plain F in the text", name) << n << "f text" << false;
    QTest::addRow("%s: Ctrl+F on OK", name) << n << "ctrl+f ok" << false;
    QTest::addRow("%s: left click in the text", name) << n << "left text" << false;
  }
}

void HelpDialogsTest::findDialogOpensFromTheTextAndSearchButton() {
  QFETCH(QString, name);
  QFETCH(QString, trigger);
  QFETCH(bool, opens);
  SearchableHelpDialog* dialog = Searchable(name);
  QVERIFY(dialog);
  Show(dialog);
  // A known place well below the top of the screen, since the find dialog opens 45 pixels above
  // the help dialog: from (300, 200) it goes to (330, 155).
  dialog->move(300, 200);
  QTextEdit* text = dialog->RichEdit();
  // In a scrolling text control the mouse events go to the viewport, while the keys go to the
  // control itself. The triggers below send each kind to its own receiver.
  QWidget* viewport = text->viewport();

  if (trigger == "ctrl+f text") QTest::keyClick(text, Qt::Key_F, Qt::ControlModifier);
  if (trigger == "right text") QTest::mouseClick(viewport, Qt::RightButton, {}, QPoint(50, 50));
  if (trigger == "search") QTest::mouseClick(dialog->SearchButton(), Qt::LeftButton);
  if (trigger == "f text") QTest::keyClick(text, Qt::Key_F);
  if (trigger == "ctrl+f ok") QTest::keyClick(dialog->OkButton(), Qt::Key_F, Qt::ControlModifier);
  if (trigger == "left text") QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(50, 50));

  QCOMPARE(dialog->FindDialog()->isVisible(), opens);
  if (opens) {
    QCOMPARE(dialog->FindDialog()->pos(), dialog->pos() + QPoint(30, -45));
    QVERIFY(dialog->isVisible());
  }
}

void HelpDialogsTest::searchWalksForwardThroughMatchesWithoutWrapping_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("needle");
  // The surrounding words of the first match, in their exact case. They pin down which place in
  // the text the search has to reach first.
  QTest::addColumn<QString>("firstMatchIn");
  QTest::newRow("bode in Using Buttons: the heading first, any case") << "UsingButtonsForm"
                                                                      << "bode"
                                                                      << "[BODE PLOT]";
  QTest::newRow("pole inside words in The Root Locus Method") << "LocusMethodForm"
                                                              << "POLE"
                                                              << "the poles of a closed-loop";
}

void HelpDialogsTest::searchWalksForwardThroughMatchesWithoutWrapping() {
  QFETCH(QString, name);
  QFETCH(QString, needle);
  QFETCH(QString, firstMatchIn);
  SearchableHelpDialog* dialog = Searchable(name);
  Show(dialog);
  QTextEdit* text = dialog->RichEdit();
  const QString plain = text->toPlainText();

  // Where an independent case-insensitive scan of the text finds the needle.
  QList<int> expected;
  // Goes on one character after each match. Neither "bode" nor "pole" can overlap itself, so this
  // finds the same places as a search that resumes at the end of a match.
  for (int at = int(plain.indexOf(needle, 0, Qt::CaseInsensitive)); at >= 0;
       at = int(plain.indexOf(needle, at + 1, Qt::CaseInsensitive))) {
    expected << at;
  }
  // With fewer matches the walk would hardly tell moving forward from finding the same place
  // again.
  QVERIFY(expected.size() >= 3);
  // The position of the phrase plus that of the needle inside it: "[BODE PLOT]" holds "bode" at 1,
  // and "the poles of a closed-loop" holds "pole" at 4.
  QCOMPARE(expected.first(),
           int(plain.indexOf(firstMatchIn) + firstMatchIn.indexOf(needle, 0, Qt::CaseInsensitive)));

  // Records the message boxes raised while it is in scope. It must exist before the first search,
  // so that the count covers the whole walk.
  ScopedMessageBoxDouble boxes;
  QTest::keyClick(text, Qt::Key_F, Qt::ControlModifier);
  FindTextDialog* find = dialog->FindDialog();
  QTest::keyClicks(find->FindEdit(), needle);
  // The first press must select the first match and not skip it, so the number of presses equals
  // the number of matches.
  for (int at : expected) {
    QTest::mouseClick(find->FindNextButton(), Qt::LeftButton);
    QCOMPARE(text->textCursor().selectionStart(), at);
    QCOMPARE(text->textCursor().selectedText().toLower(), needle.toLower());
  }
  QCOMPARE(boxes.Count(), std::size_t(0));

  // Past the last match: reported, the last match stays selected, and it stays that way.
  for (std::size_t press = 1; press <= 2; ++press) {
    QTest::mouseClick(find->FindNextButton(), Qt::LeftButton);
    QCOMPARE(boxes.Count(), press);
    QCOMPARE(boxes.Last(), (MessageBoxCall{"Search Text Not Found", "FIND TEXT", 0}));
    QCOMPARE(text->textCursor().selectionStart(), expected.last());
    QCOMPARE(text->textCursor().selectedText().size(), needle.size());
  }
}

void HelpDialogsTest::searchWithoutSelectionStartsAtTheTop() {
  SearchableHelpDialog* dialog = dialogs_.UsingButtonsForm;
  Show(dialog);
  QTextEdit* text = dialog->RichEdit();
  const QString plain = text->toPlainText();
  const int first = int(plain.indexOf("calculate", 0, Qt::CaseInsensitive));
  const int last = int(plain.lastIndexOf("calculate", -1, Qt::CaseInsensitive));
  QVERIFY(first < last);

  QTextCursor caret = text->textCursor();
  // Starting from the caret would find nothing here and raise a box. Landing on the first match
  // shows that a caret without a selection is ignored.
  caret.setPosition(last + 2);  // a caret past every match, but no selection
  text->setTextCursor(caret);
  ScopedMessageBoxDouble boxes;
  dialog->FindDialog()->SetFindText("calculate");
  dialog->TextSearch();
  QCOMPARE(text->textCursor().selectionStart(), first);
  QCOMPARE(boxes.Count(), std::size_t(0));

  // A selection made by the user is searched past, wherever the caret is inside it.
  QTextCursor selection(text->document());
  // "calculate" has nine letters, so last + 9 is the end of the last match. The selection then
  // runs back to the first match, with its caret at the front.
  selection.setPosition(last + 9);
  selection.setPosition(first, QTextCursor::KeepAnchor);  // selected backwards
  text->setTextCursor(selection);
  dialog->TextSearch();
  // Searching on from the caret would have found a match at the front of the selection. The report
  // shows that the search starts at the end of the selection, behind the last match.
  QCOMPARE(boxes.Count(), std::size_t(1));
  QCOMPARE(text->textCursor().selectionStart(), first);
}

void HelpDialogsTest::closingDropsSelectionAndFindDialogKeepsItsText() {
  SearchableHelpDialog* dialog = dialogs_.LocusMethodForm;
  Show(dialog);
  QTest::mouseClick(dialog->SearchButton(), Qt::LeftButton);
  dialog->FindDialog()->SetFindText("migrating poles");
  ScopedMessageBoxDouble boxes;
  dialog->TextSearch();
  // The second search goes on from the first match to the next one, so the text is both selected
  // and scrolled when the dialog closes.
  dialog->TextSearch();
  QVERIFY(dialog->RichEdit()->textCursor().hasSelection());
  QVERIFY(dialog->RichEdit()->verticalScrollBar()->value() > 0);

  // Closing the help dialog must take the open find dialog with it, and reopening it must not
  // bring the find dialog back by itself.
  QTest::keyClick(dialog->OkButton(), Qt::Key_Escape);
  QVERIFY(!dialog->isVisible());
  QVERIFY(!dialog->FindDialog()->isVisible());
  QVERIFY(!dialog->RichEdit()->textCursor().hasSelection());

  Show(dialog);
  QVERIFY(!dialog->RichEdit()->textCursor().hasSelection());
  QCOMPARE(dialog->RichEdit()->verticalScrollBar()->value(), 0);
  QVERIFY(!dialog->FindDialog()->isVisible());
  QTest::mouseClick(dialog->SearchButton(), Qt::LeftButton);
  QCOMPARE(dialog->FindDialog()->FindText(), QString("migrating poles"));
  // No box was raised, so both searches above did find their text and the checks on the selection
  // were not passed by accident.
  QCOMPARE(boxes.Count(), std::size_t(0));
}

// Find closes on the press of Esc, the help dialog on the release; the release that follows
// a press in the find dialog arrives in the help dialog, which must stay open.
void HelpDialogsTest::escInTheFindDialogClosesOnlyTheFindDialog() {
  for (SearchableHelpDialog* dialog :
       {static_cast<SearchableHelpDialog*>(dialogs_.UsingButtonsForm),
        static_cast<SearchableHelpDialog*>(dialogs_.LocusMethodForm)}) {
    Show(dialog);
    // Opened with the mouse on purpose, so that the help dialog has received no key before the Esc
    // that follows.
    QTest::mouseClick(dialog->RichEdit()->viewport(), Qt::RightButton, {}, QPoint(50, 50));
    FindTextDialog* find = dialog->FindDialog();
    QVERIFY(find->isVisible());

    QTest::keyPress(find->FindEdit(), Qt::Key_Escape);
    QVERIFY(!find->isVisible());
    // Stands in for the window system, which delivers the release to whatever has the focus once
    // the find dialog is gone. The dialog itself takes it when no control inside has the focus.
    QWidget* focus = dialog->focusWidget() ? dialog->focusWidget() : dialog;
    QTest::keyRelease(focus, Qt::Key_Escape);
    QVERIFY2(dialog->isVisible(), qPrintable(dialog->objectName()));

    // Esc pressed and released in the help dialog still closes it.
    QTest::keyClick(focus, Qt::Key_Escape);
    QVERIFY(!dialog->isVisible());
  }
}

void HelpDialogsTest::enterPressesTheFocusedButtonAndTheDefaultButtonElsewhere() {
  TBodeCaptureForm* capture = dialogs_.BodeCaptureForm;
  Show(capture);
  // Counts the clicks on Copy All from here on. It shows which button Enter pressed, which the
  // clipboard alone could not tell.
  QSignalSpy copies(capture->BodeCopyButton(), &QPushButton::clicked);
  capture->BodeCopyButton()->setFocus();
  QTest::keyClick(capture->BodeCopyButton(), Qt::Key_Return);
  QCOMPARE(copies.count(), 1);
  QVERIFY2(capture->isVisible(), "Enter pressed Copy All, not OK");
  // Copy All hands the focus to OK, where the next Enter closes the dialog.
  QCOMPARE(capture->focusWidget(), static_cast<QWidget*>(capture->OkButton()));
  // This is the Enter key of the number pad, a different key code from Return, and it has to act
  // in the same way.
  QTest::keyClick(capture->OkButton(), Qt::Key_Enter, Qt::KeypadModifier);
  QVERIFY(!capture->isVisible());
  QCOMPARE(capture->result(), int(QDialog::Accepted));
  // The count has not moved, so the second Enter went to OK alone and did not press Copy All
  // again.
  QCOMPARE(copies.count(), 1);

  // In the help text, Enter goes to the dialog's default button, OK.
  HelpDialog* damping = dialogs_.EstDampingForm;
  Show(damping);
  QCOMPARE(damping->focusWidget(), static_cast<QWidget*>(damping->RichEdit()));
  // The text is read-only but has the focus, so the key must pass through it to the dialog and not
  // be swallowed there.
  QTest::keyClick(damping->RichEdit(), Qt::Key_Return);
  QVERIFY(!damping->isVisible());
  QCOMPARE(damping->result(), int(QDialog::Accepted));

  // In the find dialog's text box, Enter is Find Next, its default button.
  SearchableHelpDialog* buttons = dialogs_.UsingButtonsForm;
  Show(buttons);
  QTest::mouseClick(buttons->SearchButton(), Qt::LeftButton);
  buttons->FindDialog()->SetFindText("bode");
  ScopedMessageBoxDouble boxes;
  // The find dialog must stay open after the search, so that Enter can be pressed again for the
  // next match.
  QTest::keyClick(buttons->FindDialog()->FindEdit(), Qt::Key_Return);
  QCOMPARE(buttons->RichEdit()->textCursor().selectedText().toLower(), QString("bode"));
  QVERIFY(buttons->FindDialog()->isVisible());
  QCOMPARE(boxes.Count(), std::size_t(0));
}

// The illegal examples of the Gain Limits help quote what Calculate answers to them.
void HelpDialogsTest::gainLimitsHelpQuotesTheMessagesTheProgramShows() {
  // Runs of spaces and line breaks become single spaces, here and in the message below, so the two
  // match even if their lines are broken at different places.
  const QString help = dialogs_.GainLimitsForm->RichEdit()->toPlainText().simplified();
  // Each pair is the maximum followed by the minimum. In the first, 100 is not greater than 200;
  // in the second, 100 and -100 differ in sign. ReadGainRange takes them the other way round, the
  // minimum first.
  for (const auto& [maxGain, minGain] : {std::pair{"100", "200"}, std::pair{"100", "-100"}}) {
    vireo::TransferFunction function;
    // The check looks at the orders as well as the limits. The function is given two numerator and
    // three denominator entries, so that the error compared is the one about the gain limits.
    function.numerator.count = 2;
    function.denominator.count = 3;
    const std::optional<vireo::UserError> error =
        CheckOrdersAndGainLimits(function, vireo::ReadGainRange(minGain, maxGain));
    QVERIFY(error.has_value());
    const QString message = QString::fromStdString(error->text).simplified();
    // The quotation marks belong to the match, so the help has to quote the message in full and
    // not merely contain its words.
    QVERIFY2(help.contains("\"" + message + "\""), qPrintable(message));
  }
}

// Creates the QApplication the widgets need and runs the test class. The include after it brings
// in the generated meta-object code, which is needed here because classes with Q_OBJECT are
// defined in a source file and not in a header.
QTEST_MAIN(HelpDialogsTest)
#include "help_dialogs_test.moc"
