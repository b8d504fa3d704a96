# Every target links vireo_warnings, so the warning level is set in one place.
add_library(vireo_warnings INTERFACE)
target_compile_options(vireo_warnings INTERFACE -Wall -Wextra)
if(VIREO_WERROR)
  target_compile_options(vireo_warnings INTERFACE -Werror)
endif()
