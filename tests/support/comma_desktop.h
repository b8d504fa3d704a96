#pragma once

#include <QLocale>
#include <clocale>

namespace vireo::test_support {

// While it lives, the C library and Qt read and write numbers as a German desktop does (a
// decimal comma); `active` is false where the machine has no such locale.
struct CommaDesktop {
  explicit CommaDesktop(bool wanted = true) {
    if (!wanted) return;
    active = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    if (active) QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  }
  ~CommaDesktop() {
    if (!active) return;
    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(QLocale::c());
  }
  CommaDesktop(const CommaDesktop&) = delete;
  CommaDesktop& operator=(const CommaDesktop&) = delete;
  bool active = false;
};

}  // namespace vireo::test_support
