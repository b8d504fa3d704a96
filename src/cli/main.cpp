// vireo-cli: the window's engine from the command line.

#include <QGuiApplication>
#include <QtGlobal>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "cli/cli_run.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  // Pictures are drawn with the window's fonts, which need a (display-less) Qt
  // application; everything else starts without one.
  std::unique_ptr<QGuiApplication> app;
  for (const std::string& a : arguments) {
    if (a.rfind("--png", 0) == 0) {
      if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
      // Qt's notes about the display-less platform are not the program's output.
      qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << text.toStdString() << '\n';
      });
      app = std::make_unique<QGuiApplication>(argc, argv);
      break;
    }
  }
  std::ios::sync_with_stdio(false);
  return vireo::cli::RunCli(arguments, std::cout, std::cerr);
}
