#include <QtTest>

#include "app/startup_picture.h"

class StartupPictureTest : public QObject {
  Q_OBJECT

 private slots:
  void hasThePlotAreaSize() {
    const QImage picture = vireo::MakeStartupPicture("6.3.1.0 - 32 Bits");
    QCOMPARE(picture.size(), QSize(573, 421));
    QVERIFY(!picture.isNull());
  }

  // The version is drawn from the text passed in, not baked into the picture.
  void showsTheVersionPassedIn() {
    const QImage a = vireo::MakeStartupPicture("6.3.1.0 - 32 Bits");
    const QImage b = vireo::MakeStartupPicture("7.0");
    QCOMPARE(a, vireo::MakeStartupPicture("6.3.1.0 - 32 Bits"));
    QVERIFY(a != b);
  }
};

QTEST_MAIN(StartupPictureTest)
#include "startup_picture_test.moc"
