# The sources of a library compile in batches of up to eight, each batch as one translation
# unit: they parse the same headers, which took more than half of their compile time. Names
# at file scope, in an anonymous namespace too, must therefore differ between the files of a
# library. -DCMAKE_UNITY_BUILD_BATCH_SIZE=1 builds each file alone.
function(vireo_unity_build target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON)
endfunction()

# The Qt headers our Qt code uses most. They take most of the compile time of a translation
# unit that uses Qt, so they are parsed once, for vireo_platform (the layer every Qt target
# builds on), and every other Qt target of the program reuses that parse; their compile
# options are the same. The tests, compiled with options of their own, precompile the same
# list with their test library (tests/CMakeLists.txt).
set(VIREO_QT_PRECOMPILED_HEADERS
  <QApplication> <QWidget> <QImage> <QPainter> <QString> <QKeyEvent> <QMouseEvent>
  <QPushButton> <QLineEdit> <QLabel> <QTimer> <QAction> <QMenu> <QDialog>)
function(vireo_use_qt_precompiled_headers name)
  if(name STREQUAL "vireo_platform")
    target_precompile_headers(${name} PRIVATE ${VIREO_QT_PRECOMPILED_HEADERS})
  else()
    target_precompile_headers(${name} REUSE_FROM vireo_platform)
  endif()
endfunction()

# vireo_fuzz_twin(NAME SOURCES... DEPENDS...): with VIREO_FUZZ, NAME_fuzz, the same
# library with libFuzzer's coverage instrumentation, for the libFuzzer programs only. The
# instrumentation makes the code several times slower (the sweep's random-loop test took 32 s
# instead of 8.5 s), so the tests link the plain library. Its dependencies are their own
# twins where they have one.
function(vireo_fuzz_twin name)
  if(NOT VIREO_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  set(depends)
  foreach(dependency IN LISTS ARG_DEPENDS)
    if(TARGET ${dependency}_fuzz)
      list(APPEND depends ${dependency}_fuzz)
    else()
      list(APPEND depends ${dependency})
    endif()
  endforeach()
  add_library(${name}_fuzz STATIC EXCLUDE_FROM_ALL ${ARG_SOURCES})
  vireo_unity_build(${name}_fuzz)
  target_include_directories(${name}_fuzz PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name}_fuzz PUBLIC vireo_warnings ${depends})
  target_compile_options(${name}_fuzz PRIVATE -fno-semantic-interposition)
  vireo_fuzz_instrument(${name}_fuzz)
endfunction()

# vireo_library(NAME [QT] DEPENDS targets...): the library of one source folder, made of
# every .cpp file in it (main.cpp excepted). A folder without sources yet gives an
# INTERFACE library, so the tree configures while a subsystem is still being written.
function(vireo_library name)
  cmake_parse_arguments(ARG "QT" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(sources)
    add_library(${name} STATIC ${sources})
    vireo_unity_build(${name})
    # Position-independent, so that a shared module can take the library in (vireo-cli's
    # pictures); nothing is ever interposed, which keeps inlining as in a program.
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC vireo_warnings ${ARG_DEPENDS})
    if(ARG_QT)
      set_target_properties(${name} PROPERTIES AUTOMOC ON)
      target_link_libraries(${name} PUBLIC Qt6::Widgets)
      vireo_use_qt_precompiled_headers(${name})
    else()
      # (Qt's targets are built like Qt, so that they share the precompiled Qt headers.)
      target_compile_options(${name} PRIVATE -fno-semantic-interposition)
      vireo_fuzz_twin(${name} SOURCES ${sources} DEPENDS ${ARG_DEPENDS})
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE vireo_warnings ${ARG_DEPENDS})
    if(ARG_QT)
      target_link_libraries(${name} INTERFACE Qt6::Widgets)
    endif()
  endif()
endfunction()
