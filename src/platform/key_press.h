#pragma once

#include <functional>

class QLineEdit;

namespace vireo {

// Delivers the characters typed into a line edit to `handler` before the box sees them,
// as char codes: printable characters as themselves, Enter and Return as 13, Backspace
// as 8, Esc as 27; keys that type no character (arrows, function keys) are not delivered.
// If the handler sets the key to 0 the key is consumed: the box neither inserts it nor
// reacts to it. Otherwise the key goes to the box unchanged (a different non-zero value
// is not substituted). The hook lives as long as the edit; a second call replaces it.
void InstallKeyPressHandler(QLineEdit* edit, std::function<void(char& key)> handler);

}  // namespace vireo
