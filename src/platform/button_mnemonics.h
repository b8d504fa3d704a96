#pragma once

class QCoreApplication;

namespace vireo {

// Makes a plain letter key press the button whose caption underlines that letter ("&Copy
// Image" and C) while the keyboard focus is on a push button of the same window, as desktop
// programs have always done; Alt with the letter works anywhere through Qt's own
// shortcuts. The key goes no further when a button took it. Installing it a second time
// changes nothing.
void InstallButtonMnemonics(QCoreApplication* app);

}  // namespace vireo
