#pragma once

#include <QApplication>

namespace vireo {

// The application object. An exception that escapes an event handler is shown in an
// error box with its message, and the program goes on, as users of the program expect
// from a failed command.
class VireoApplication : public QApplication {
 public:
  VireoApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

// Creates the main window and the dialogs, runs the message loop until the main window
// closes, and returns the exit code.
int RunVireo(VireoApplication& app);

}  // namespace vireo
