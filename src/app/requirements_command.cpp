// Design > Requirements: what the closed loop must do.

#include "app/vireo_form.h"

namespace vireo {

void TVireoForm::RequirementsMenuClick() {
  // The dialog comes with the requirements' listing lines.
}

}  // namespace vireo
