# Qt's headers take most of the compile time of a translation unit that uses Qt, so they
# are parsed once, for vireo_platform (the layer every Qt target builds on), and every other
# Qt target and Qt test reuses that parse; their compile options are the same.
function(vireo_use_qt_precompiled_headers name)
  if(name STREQUAL "vireo_platform")
    target_precompile_headers(${name} PRIVATE
      <QApplication> <QWidget> <QImage> <QPainter> <QString> <QKeyEvent> <QMouseEvent>
      <QPushButton> <QLineEdit> <QLabel> <QTimer> <QAction> <QMenu> <QDialog>)
  else()
    target_precompile_headers(${name} REUSE_FROM vireo_platform)
  endif()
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
      vireo_fuzz_instrument(${name})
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
