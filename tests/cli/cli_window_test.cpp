// vireo-cli --as-window against the window: the same pictures, byte for byte, and the same
// samples as the window's data files.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <sstream>

#include "app/main_window_driver.h"
#include "cli/cli_run.h"

using vireo::testing::MainWindowDriver;

namespace {

// A loop whose leading coefficients differ, so that only --as-window's gains of the monic
// function give the window's numbers for it, and whose last coefficient has more than seven
// significant digits, which both keep.
const char* const Numerator = "2 40";
const char* const Denominator = "1 0.1 5.00000012";

int Cli(const std::vector<std::string>& arguments, std::string* out = nullptr) {
  std::ostringstream o;
  std::ostringstream e;
  const int status = vireo::cli::RunCli(arguments, o, e);
  if (out != nullptr) *out = o.str();
  return status;
}

QStringList Lines(const QString& text, const QString& separator) {
  QStringList lines = text.split(separator);
  if (!lines.isEmpty() && lines.back().isEmpty()) lines.pop_back();
  return lines;
}

// The CLI's numbers written as the data files write theirs ("%g"), then compared.
QStringList AsDataFile(const std::string& table) {
  QStringList lines = Lines(QString::fromStdString(table), "\n");
  // The data files give frequencies in Hz alone; the table has them in rad/s beside.
  const int radians = lines.front().split('\t').indexOf("frequency_rad_s");
  lines.pop_front();  // the header
  QStringList data;
  for (int k = 0; k < lines.size(); ++k) {
    QStringList fields;
    const QStringList row = lines[k].split('\t');
    for (int c = 0; c < row.size(); ++c) {
      if (c != radians) fields << QString::asprintf("%g", row[c].toDouble());
    }
    data << fields.join('\t') + QString::asprintf("\t%d", k);
  }
  return data;
}

}  // namespace

class CliWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // --grid and --rules draw what the Design menu's items draw on the window's locus.
  void overlaysEqualTheWindowsDesignMenu_data() {
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("options");
    QTest::newRow("grid") << QStringList{"DampingGridMenu"} << QStringList{"--grid"};
    QTest::newRow("rules") << QStringList{"RootLocusRulesMenu"} << QStringList{"--rules"};
    QTest::newRow("both") << QStringList{"DampingGridMenu", "RootLocusRulesMenu"}
                          << QStringList{"--rules", "--grid"};
  }
  void overlaysEqualTheWindowsDesignMenu() {
    QFETCH(QStringList, items);
    QFETCH(QStringList, options);
    QTemporaryDir folder;
    const QString file = folder.filePath("picture.png");
    std::vector<std::string> arguments{"locus", "1",           "1 3 2 0", "--max",
                                       "20",    "--as-window", "--png",   file.toStdString()};
    for (const QString& option : options) arguments.push_back(option.toStdString());
    MainWindowDriver d;
    d.Calculate("1", "1 3 2 0", "0", "20");
    const QImage plain = d.Visible();
    for (const QString& item : items) d.Trigger(item.toLatin1());
    QVERIFY(d.Visible() != plain);
    QCOMPARE(Cli(arguments), vireo::cli::ExitSuccess);
    QImage written(file);
    QVERIFY(!written.isNull());
    QCOMPARE(written.convertToFormat(QImage::Format_RGB32), d.Visible());
  }

  void picturesEqualTheWindowsCopyImage_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("command");
    QTest::newRow("locus") << ""
                           << "locus";
    QTest::newRow("step") << "StepBitBtn"
                          << "step";
    QTest::newRow("frequency") << "FreqBitBtn"
                               << "freq";
    QTest::newRow("bode") << "BodeBitBtn"
                          << "bode";
  }
  void picturesEqualTheWindowsCopyImage() {
    QFETCH(QString, button);
    QFETCH(QString, command);
    QTemporaryDir folder;
    const QString file = folder.filePath("picture.png");
    std::vector<std::string> arguments{command.toStdString(), Numerator, Denominator,
                                       "--as-window",         "--png",   file.toStdString()};
    MainWindowDriver d;
    d.Calculate(Numerator, Denominator);
    if (!button.isEmpty()) {
      d.SelectStep(30);
      d.Click(button.toLatin1());
      arguments.insert(arguments.end(), {"--step", "30"});
    }
    QCOMPARE(Cli(arguments), vireo::cli::ExitSuccess);
    QImage written(file);
    QVERIFY(!written.isNull());
    QCOMPARE(written.convertToFormat(QImage::Format_RGB32), d.Visible());
  }

  // The rows of step, freq and bode are the samples of the window's data files.
  void samplesEqualTheWindowsDataFiles() {
    QTemporaryDir folder;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    {
      MainWindowDriver d({"vireo", "/files"});
      d.Calculate(Numerator, Denominator);
      d.SelectStep(30);
      for (const char* b : {"StepBitBtn", "FreqBitBtn", "BodeBitBtn"}) {
        d.Click(b);
        d.Click(b);
      }
    }
    const std::pair<const char*, const char*> pairs[] = {{"step", "STEP_RESPONSE.TXT"},
                                                         {"freq", "FREQ_RESPONSE.TXT"},
                                                         {"bode", "BODE_RESPONSE.TXT"}};
    for (const auto& [command, name] : pairs) {
      QFile file(name);
      QVERIFY2(file.open(QIODevice::ReadOnly), name);
      const QStringList data = Lines(QString::fromLatin1(file.readAll()), "\r\n");
      std::string table;
      QCOMPARE(Cli({command, Numerator, Denominator, "--as-window", "--step", "30"}, &table), 0);
      QCOMPARE(AsDataFile(table), data);
    }
    QDir::setCurrent(previous);
  }
};

QTEST_MAIN(CliWindowTest)
#include "cli_window_test.moc"
