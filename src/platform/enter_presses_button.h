#pragma once

class QCoreApplication;

namespace vireo {

// Makes Return and keypad Enter press the push button that has the keyboard focus, in every
// window of the program, as Space does: the button is clicked once per key press (held-down
// repeats do nothing) and the key goes no further. Qt does this only inside dialogs; the
// main window's buttons need it too. Keys with Ctrl, Shift or Alt held are left alone, and
// so is Enter anywhere else: edit boxes keep their own Enter handling and dialogs their
// default button. Installing it a second time changes nothing.
void InstallEnterPressesFocusedButton(QCoreApplication* app);

}  // namespace vireo
