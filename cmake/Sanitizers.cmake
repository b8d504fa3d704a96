# The sanitizer build: address and undefined behaviour, and a report is always fatal
# (-fno-sanitize-recover) so that a test cannot pass with undefined behaviour in it.
if(VIREO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
