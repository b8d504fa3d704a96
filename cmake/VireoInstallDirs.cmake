# Where an installed Vireo keeps its files, relative to the installation prefix. The picture
# module of vireo-cli is private to it, so it goes where Debian keeps private libraries: a
# folder of the package's own under the multiarch library folder. vireo-cli finds it
# relative to its own path, so an installed tree can be moved to any prefix.
include(GNUInstallDirs)
set(VIREO_INSTALL_BINDIR "bin")
if(CMAKE_LIBRARY_ARCHITECTURE)
  set(VIREO_INSTALL_MODULEDIR "lib/${CMAKE_LIBRARY_ARCHITECTURE}/vireo")
else()
  set(VIREO_INSTALL_MODULEDIR "lib/vireo")
endif()
file(RELATIVE_PATH VIREO_MODULEDIR_FROM_BINDIR "/prefix/${VIREO_INSTALL_BINDIR}"
     "/prefix/${VIREO_INSTALL_MODULEDIR}")

# The project's address and its maintainers, named by the desktop metadata and the package.
# A placeholder until the project has an address of its own.
set(VIREO_HOMEPAGE "https://vireo.example.org" CACHE STRING "The project's web address")
set(VIREO_MAINTAINER "The Vireo developers <vireo@example.org>"
    CACHE STRING "The package's maintainer, as Debian writes it")
# The desktop component's identifier (reverse domain name), which names the desktop entry
# and the AppStream metadata.
set(VIREO_APP_ID "org.example.vireo" CACHE STRING "The desktop component's identifier")
