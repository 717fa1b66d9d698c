# GoogleTest, and how test executables run.
#
# A native build uses the installed GoogleTest. The cross build for Windows compiles GoogleTest from
# its sources (Debian's googletest package, /usr/src/googletest) with the cross compiler and runs
# every test executable under wine in a prefix of its own inside the build folder.
if(CMAKE_CROSSCOMPILING AND WIN32)
  set(TOLVIK_GTEST_SOURCE "/usr/src/googletest" CACHE PATH "GoogleTest sources for the cross build")
  if(NOT EXISTS "${TOLVIK_GTEST_SOURCE}/CMakeLists.txt")
    message(FATAL_ERROR "No GoogleTest sources in ${TOLVIK_GTEST_SOURCE} (Debian: googletest)")
  endif()
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory("${TOLVIK_GTEST_SOURCE}" "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL SYSTEM)
  foreach(lib gtest gtest_main gmock gmock_main)
    if(NOT TARGET GTest::${lib})
      add_library(GTest::${lib} ALIAS ${lib})
    endif()
  endforeach()
  # The compiler's runtime DLLs and Qt's: wine finds them on WINEPATH, which cmake/wine-run makes of
  # these folders (Qt finds its plugins beside its DLLs).
  include(cmake/TolvikWindowsRuntime.cmake)
  set(TOLVIK_WINE_DLL_DIRS ${TOLVIK_WINDOWS_RUNTIME_DIRS})
  if(TARGET Qt6::Core)
    list(APPEND TOLVIK_WINE_DLL_DIRS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}")
    # Qt's offscreen platform on Windows reads its fonts from one folder (QT_QPA_FONTDIR): the window
    # tests get the same faces as on Linux, a Japanese one and a Latin one.
    set(TOLVIK_WINE_FONT_DIR "${CMAKE_BINARY_DIR}/test-fonts")
    file(MAKE_DIRECTORY "${TOLVIK_WINE_FONT_DIR}")
    foreach(font NotoSansCJK-Regular.ttc NotoSansCJK-Bold.ttc DejaVuSans.ttf)
      find_file(tolvik_font_${font} ${font} PATHS /usr/share/fonts/opentype/noto /usr/share/fonts/truetype/dejavu
                NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
      if(NOT tolvik_font_${font})
        message(FATAL_ERROR "No ${font} for the window tests (Debian: fonts-noto-cjk, fonts-dejavu-core)")
      endif()
      file(CREATE_LINK "${tolvik_font_${font}}" "${TOLVIK_WINE_FONT_DIR}/${font}" SYMBOLIC)
    endforeach()
  endif()
  if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
    set(CMAKE_CROSSCOMPILING_EMULATOR "${PROJECT_SOURCE_DIR}/cmake/wine-run;${CMAKE_BINARY_DIR}/wineprefix")
  endif()
  # Under wine a process start costs about a second, so each executable is one test that runs all of
  # its cases, instead of one process per case.
  set(TOLVIK_TEST_PER_EXECUTABLE ON)
else()
  find_package(GTest REQUIRED)
  set(TOLVIK_TEST_PER_EXECUTABLE OFF)
endif()
include(GoogleTest)
