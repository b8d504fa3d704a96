#pragma once

#include <string>

namespace vireo {

// Message box flags, combined by adding: buttons plus icon.
inline constexpr int MB_OK = 0;
inline constexpr int MB_OKCANCEL = 1;
inline constexpr int MB_ICONERROR = 16;
inline constexpr int MB_ICONINFORMATION = 64;
// The four kinds the program shows.
inline constexpr int MB_PLAIN = MB_OK;                               // 0
inline constexpr int MB_ERROR = MB_OK | MB_ICONERROR;                // 16
inline constexpr int MB_INFORMATION = MB_OK | MB_ICONINFORMATION;    // 64
inline constexpr int MB_CONFIRM = MB_OKCANCEL | MB_ICONINFORMATION;  // 65

// Answers.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

// Every message box of the program goes through here. Modal, over the active window.
// Returns IDOK when OK is pressed, IDCANCEL when Cancel is pressed or the box is
// dismissed with Esc or its close button. While a ScopedMessageBoxDouble exists (tests),
// it answers instead and nothing is shown.
int ShowMessageBox(const std::string& text, const std::string& caption, int flags);

}  // namespace vireo
