// File > Export Picture as a user picks it from the keyboard (Alt+F, P): what the plot area
// shows, written as PNG (its pixels), SVG and PDF (its shapes), and refused while there is
// no plot to export.

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>
#include <filesystem>
#include <string>

#include "app/main_window_driver.h"
#include "platform/file_dialog.h"
#include "support/comma_desktop.h"
#include "support/picture_match.h"
#include "support/svg_text.h"

using vireo::testing::InTemporaryFolder;
using vireo::testing::MainWindowDriver;

namespace {

// Alt+F opens the File menu; P picks its Export Picture item.
void ExportByKeyboard(MainWindowDriver& d) {
  QTest::keyClick(&d.Window(), Qt::Key_F, Qt::AltModifier);
  QMenu* file = d.Menu("File1");
  QVERIFY(file->isVisible());
  QTest::keyClick(file, Qt::Key_P);
  if (file->isVisible()) QTest::keyClick(file, Qt::Key_Escape);
}

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

QImage Rendered(const QByteArray& svg, QSize size) {
  QSvgRenderer renderer(svg);
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  if (!renderer.isValid()) return {};
  QPainter painter(&image);
  renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
  return image;
}

}  // namespace

class ExportPictureTest : public QObject {
  Q_OBJECT

 private slots:
  void exportsWhatThePlotAreaShows_data() {
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("commaLocale");
    QTest::newRow("locus zoomed, with the grid and the rules") << "locus" << false;
    QTest::newRow("step response") << "step" << false;
    QTest::newRow("Bode plot") << "bode" << false;
    // The vector writers must not take the desktop's decimal comma into the coordinates.
    QTest::newRow("locus on a comma-decimal desktop") << "locus" << true;
    QTest::newRow("Bode plot on a comma-decimal desktop") << "bode" << true;
  }
  void exportsWhatThePlotAreaShows() {
    QFETCH(QString, shown);
    QFETCH(bool, commaLocale);
    const vireo::test_support::CommaDesktop desktop(commaLocale);
    if (commaLocale && !desktop.active) QSKIP("no de_DE.UTF-8 locale");
    const InTemporaryFolder folder;
    MainWindowDriver d;
    d.Calculate("1 20", "1 0.1 5", "0", "100");
    if (shown == "locus") {
      d.Trigger("DampingGridMenu");
      d.Trigger("RootLocusRulesMenu");
      d.DragOnPicture(QPoint(200, 100), QPoint(420, 300));
      d.SelectStep(30);
    } else {
      d.SelectStep(30);
      d.Click(shown == "step" ? "StepBitBtn" : "BodeBitBtn");
    }
    const QImage visible = d.Visible();

    vireo::ScopedSaveFileDialogDouble dialog;
    const QString dir = folder.folder.path() + "/";
    // The format follows the extension typed, or the filter chosen for a name without one.
    dialog.QueueAnswer(vireo::SaveFileChoice{(dir + "picture.png").toStdString(), 1});
    dialog.QueueAnswer(vireo::SaveFileChoice{(dir + "picture").toStdString(), 1});
    dialog.QueueAnswer(vireo::SaveFileChoice{(dir + "picture.PDF").toStdString(), 0});
    for (int i = 0; i < 3; ++i) ExportByKeyboard(d);
    QCOMPARE(dialog.Calls().size(), std::size_t{3});
    QCOMPARE(dialog.Calls()[0].filters.size(), std::size_t{3});
    QCOMPARE(d.boxes.Count(), std::size_t{0});

    QImage png;
    QVERIFY(png.loadFromData(ReadFile(dir + "picture.png"), "PNG"));
    QCOMPARE(png.convertToFormat(QImage::Format_RGB32), visible);

    const QByteArray svg = ReadFile(dir + "picture.svg");
    const QImage rendering = Rendered(svg, visible.size());
    QVERIFY(!rendering.isNull());
    const auto texts = vireo::test_support::SvgTexts(svg.toStdString());
    QVERIFY(!texts.empty());
    std::vector<QRect> boxes;
    for (const auto& text : texts) boxes.push_back(text.box);
    QCOMPARE(vireo::test_support::PictureMismatch(visible, rendering, boxes), std::string());

    const QByteArray pdf = ReadFile(dir + "picture.PDF");
    QVERIFY(pdf.startsWith("%PDF-"));
    QVERIFY(pdf.trimmed().endsWith("%%EOF"));
  }

  // Before a calculation the plot area shows no plot (the start-up picture, then a blank
  // area): the item is disabled and picking it asks for nothing.
  void isDisabledWithoutAPlot() {
    MainWindowDriver d;
    vireo::ScopedSaveFileDialogDouble dialog;
    ExportByKeyboard(d);
    QVERIFY(!d.Action("ExportPictureMenu")->isEnabled());
    QVERIFY(dialog.Calls().empty());
    d.Calculate("1 0.1 5", "1 20");  // refused: the numerator's order is the higher
    QVERIFY(d.boxes.Count() > 0);
    ExportByKeyboard(d);
    QVERIFY(!d.Action("ExportPictureMenu")->isEnabled());
    QVERIFY(dialog.Calls().empty());
  }

  // A file that cannot be written gets a message box, and nothing is left behind.
  void aFailedWriteIsReported() {
    const InTemporaryFolder folder;
    MainWindowDriver d;
    d.Calculate("1 20", "1 0.1 5", "0", "100");
    const QString path = folder.folder.path() + "/no such folder/picture.svg";
    vireo::ScopedSaveFileDialogDouble dialog;
    dialog.QueueAnswer(vireo::SaveFileChoice{path.toStdString(), 1});
    ExportByKeyboard(d);
    QCOMPARE(d.boxes.Count(), std::size_t{1});
    QVERIFY(d.boxes.Calls()[0].text.find("Could Not Be Opened") != std::string::npos);
    QVERIFY(!std::filesystem::exists(folder.folder.path().toStdString() + "/no such folder"));
  }
};

QTEST_MAIN(ExportPictureTest)
#include "export_picture_test.moc"
