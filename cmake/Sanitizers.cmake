# The sanitizer build: address and undefined behaviour, and a report is always fatal
# (-fno-sanitize-recover) so that a test cannot pass with undefined behaviour in it.
if(VIREO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# The thread-sanitizer build (clang): data races between the threads of the gain sweep. A
# report fails the test that caused it (TSAN_OPTIONS=halt_on_error=1 in its test preset).
if(VIREO_THREAD_SANITIZE)
  if(VIREO_SANITIZE)
    message(FATAL_ERROR "VIREO_THREAD_SANITIZE and VIREO_SANITIZE cannot be combined")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# With VIREO_FUZZ (clang, together with VIREO_SANITIZE) the same build also makes the libFuzzer
# programs: they link twins of the Qt-free libraries built with libFuzzer's coverage
# instrumentation (vireo_fuzz_instrument; see vireo_fuzz_twin), and only they link libFuzzer
# itself.
if(VIREO_FUZZ AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "VIREO_FUZZ needs clang (libFuzzer)")
endif()
function(vireo_fuzz_instrument target)
  if(VIREO_FUZZ)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()
