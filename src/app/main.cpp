#include "app/vireo_application.h"

int main(int argc, char** argv) {
  // The window and its controls keep their design sizes in pixels on every screen.
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  vireo::VireoApplication app(argc, argv);
  return vireo::RunVireo(app);
}
