#include "app/vireo_application.h"

#include <exception>

#include "app/vireo_form.h"
#include "help/dialogs.h"
#include "platform/button_mnemonics.h"
#include "platform/classic_look.h"
#include "platform/enter_presses_button.h"
#include "platform/message_box.h"

namespace vireo {

namespace {

void ShowException(const char* message) {
  ShowMessageBox(message, "Vireo", MB_ERROR);
}

}  // namespace

VireoApplication::VireoApplication(int& argc, char** argv) : QApplication(argc, argv) {
  // The same look on every desktop and screen, so the design sizes hold.
  UseClassicLook(*this);
  // Enter presses the focused button in the main window as it does in the dialogs.
  InstallEnterPressesFocusedButton(this);
  InstallButtonMnemonics(this);
}

bool VireoApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    ShowException(e.what());
  } catch (...) {
    ShowException("");
  }
  return false;
}

int RunVireo(VireoApplication& app) {
  try {
    TVireoForm form(app.arguments());
    Dialogs dialogs = CreateDialogs(&form);
    form.SetDialogs(&dialogs);
    form.show();
    app.exec();
  } catch (const std::exception& e) {
    ShowException(e.what());
  } catch (...) {
    ShowException("");
  }
  return 0;
}

}  // namespace vireo
