// Cursor guard, message processing, clipboard, shell open, system colours and hint pause.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDesktopServices>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <stdexcept>

#include "platform/canvas.h"
#include "platform/clipboard.h"
#include "platform/cursor.h"
#include "platform/hints.h"
#include "platform/message_loop.h"
#include "platform/shell.h"
#include "platform/system_colors.h"
#include "url_recorder.h"

namespace vireo {
namespace {

TEST(HourglassCursor, ShowsTheWaitCursorAndRestoresOnEveryWayOut) {
  // Override cursors form one stack for the whole application, so one left over from elsewhere
  // would spoil the checks below.
  ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
  {
    HourglassCursor hourglass;
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  }
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

  // With a cursor already on the stack, the guard must take off only its own. The exception makes
  // its destructor run during unwinding, after which the cross has to be on top again.
  QGuiApplication::setOverrideCursor(QCursor(Qt::CrossCursor));  // a cursor of the caller's
  try {
    HourglassCursor hourglass;
    throw std::runtime_error("command failed");
  } catch (const std::runtime_error&) {
  }
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
  QGuiApplication::restoreOverrideCursor();
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(ProcessPendingMessages, RunsWhatIsQueued) {
  bool ran = false;
  // A timer of zero length still fires only when events are processed, which is why the flag is
  // false until the call.
  QTimer::singleShot(0, [&] { ran = true; });
  EXPECT_FALSE(ran);
  ProcessPendingMessages();
  EXPECT_TRUE(ran);
}

TEST(Clipboard, PictureAsImageAndTextAsPlainText) {
  Canvas picture(30, 20);
  picture.SetPixel(3, 4, colors::Red);
  // (29, 19) is the last pixel of a 30 by 20 picture, so a copy cut short by a row or column would
  // differ.
  picture.SetPixel(29, 19, colors::Blue);
  CopyPictureToClipboard(picture);
  // The clipboard may hand the image back in another pixel format, and images of different formats
  // do not compare equal, so it is converted first.
  const QImage copied = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(copied, picture.Image());

  // The leading line break and the runs of spaces are part of the text and must come back
  // unchanged.
  CopyTextToClipboard("\n         OPEN-LOOP\n    FREQ = +12.5 Hz\n");
  EXPECT_EQ(QGuiApplication::clipboard()->text(),
            QString("\n         OPEN-LOOP\n    FREQ = +12.5 Hz\n"));
}

TEST(OpenUrl, HandsWebAndMailAddressesToTheDesktop) {
  UrlRecorder recorder;
  for (const char* scheme : {"https", "http", "mailto"}) {
    // Handlers are registered by scheme for the whole application, and the slot is found by its
    // name, so "Open" must match the recorder's slot.
    QDesktopServices::setUrlHandler(scheme, &recorder, "Open");
  }
  EXPECT_TRUE(OpenUrl("https://example.org/vireo/update.html"));
  EXPECT_TRUE(OpenUrl("mailto:feedback@example.org"));
  EXPECT_FALSE(OpenUrl("no address at all"));
  EXPECT_FALSE(OpenUrl(""));
  // The handlers are removed before the recorder goes out of scope, so no later test can reach it.
  for (const char* scheme : {"https", "http", "mailto"}) QDesktopServices::unsetUrlHandler(scheme);
  // Two entries for four calls: the refused addresses were not handed over either.
  ASSERT_EQ(recorder.urls.size(), 2u);
  EXPECT_EQ(recorder.urls[0], QUrl("https://example.org/vireo/update.html"));
  EXPECT_EQ(recorder.urls[1], QUrl("mailto:feedback@example.org"));
}

TEST(SystemColors, ComeFromTheApplicationPaletteInBbggrr) {
  // The palette belongs to the whole application and is put back below. The checks in between are
  // EXPECTs, which go on after a failure, so the restoring line is still reached.
  const QPalette saved = QApplication::palette();
  QPalette palette = saved;
  palette.setColor(QPalette::Button, QColor(0x11, 0x22, 0x33));
  palette.setColor(QPalette::Dark, QColor(0x80, 0x80, 0x80));
  palette.setColor(QPalette::Base, QColor(0xFF, 0xFE, 0xFD));
  palette.setColor(QPalette::Shadow, QColor(0x01, 0x02, 0x03));
  QApplication::setPalette(palette);
  // Blue sits in the high byte and red in the low one: red 0x11, green 0x22 and blue 0x33 give
  // 0x332211. The grey below reads the same in either order.
  EXPECT_EQ(SystemColorValue(SystemColor::ButtonFace), 0x332211u);
  EXPECT_EQ(SystemColorValue(SystemColor::ButtonShadow), 0x808080u);
  EXPECT_EQ(SystemColorValue(SystemColor::Window), 0xFDFEFFu);
  EXPECT_EQ(SystemColorValue(SystemColor::WindowFrame), 0x030201u);
  EXPECT_EQ(SystemQColor(SystemColor::ButtonFace), QColor(0x11, 0x22, 0x33));
  QApplication::setPalette(saved);

  EXPECT_EQ(ToQColor(colors::Red), QColor(255, 0, 0));
  EXPECT_EQ(ToQColor(colors::Blue), QColor(0, 0, 255));
  EXPECT_EQ(FromQColor(QColor(0x12, 0x34, 0x56)), 0x563412u);

  QLabel panel;
  SetBackgroundColor(&panel, ToQColor(colors::Fuchsia));
  // A palette colour alone is not enough: a child widget fills its background with it only when
  // this flag is set.
  EXPECT_TRUE(panel.autoFillBackground());
  EXPECT_EQ(FromQColor(panel.palette().color(QPalette::Window)), colors::Fuchsia);
}

TEST(Hints, HidePauseReachesEveryWidgetOfTheTree) {
  QWidget window;
  auto* group = new QWidget(&window);
  // The button is a grandchild of the window, so setting only the direct children would not reach
  // it.
  auto* button = new QPushButton("Copy Image", group);
  SetHintHidePause(&window, 1000000);
  EXPECT_EQ(window.toolTipDuration(), 1000000);
  EXPECT_EQ(group->toolTipDuration(), 1000000);
  EXPECT_EQ(button->toolTipDuration(), 1000000);
  // A second call replaces the pause set by the first.
  SetHintHidePause(&window, 6000);
  EXPECT_EQ(button->toolTipDuration(), 6000);
}

}  // namespace
}  // namespace vireo
