# The sanitizer build: address and undefined behaviour, and a report is always fatal
# (-fno-sanitize-recover) so that a test cannot pass with undefined behaviour in it.
if(VIREO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# The fuzzing build adds libFuzzer's coverage instrumentation to the same sanitizers; every
# report ends the run, so the fuzzer keeps the input as a finding.
if(VIREO_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer -g)
  add_link_options(-fsanitize=address,undefined)
endif()
