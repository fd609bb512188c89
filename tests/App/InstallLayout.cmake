cmake_minimum_required(VERSION 3.25)
# `cmake --install` into a scratch prefix: the program, the desktop entry that makes it the
# handler of halvoro:// links, the icon that entry names, in the hicolor theme, and the
# licences of the fonts and icons the program carries.
#   cmake -DBUILD_DIR=<build> -DPREFIX=<scratch> -P InstallLayout.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
foreach(path bin/halvoro share/applications/halvoro.desktop
             share/icons/hicolor/scalable/apps/halvoro.svg
             share/doc/halvoro/LICENSE.fonts-inter share/doc/halvoro/LICENSE.bootstrap-icons)
  if(NOT EXISTS "${PREFIX}/${path}")
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()
file(STRINGS "${PREFIX}/share/applications/halvoro.desktop" entry)
foreach(line "MimeType=x-scheme-handler/halvoro;" "Icon=halvoro" "Exec=halvoro %u")
  if(NOT line IN_LIST entry)
    message(FATAL_ERROR "the desktop entry lacks \"${line}\"")
  endif()
endforeach()
file(READ "${PREFIX}/share/doc/halvoro/LICENSE.fonts-inter" fonts_licence)
if(NOT fonts_licence MATCHES "Open Font License")
  message(FATAL_ERROR "LICENSE.fonts-inter does not hold the Open Font License")
endif()
file(REMOVE_RECURSE "${PREFIX}")
