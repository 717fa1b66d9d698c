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
  # The compiler's runtime DLLs (the C++ runtime is linked shared, one copy per process): wine finds
  # them on WINEPATH, which cmake/wine-run makes of these folders.
  set(TOLVIK_WINE_DLL_DIRS "")
  foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -print-file-name=${dll} OUTPUT_VARIABLE found
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${found}")
      message(FATAL_ERROR "The cross compiler has no ${dll}")
    endif()
    get_filename_component(found_dir "${found}" DIRECTORY)
    list(APPEND TOLVIK_WINE_DLL_DIRS "${found_dir}")
  endforeach()
  list(REMOVE_DUPLICATES TOLVIK_WINE_DLL_DIRS)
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
