# The cross build for Windows finds Qt for Windows in the cache that scripts/build_qt_windows fills
# (Qt built from Debian's own qt6-base source with this project's toolchain file); moc, uic and rcc
# come from the host's Qt of the same version.
set(TOLVIK_QT_WINDOWS "" CACHE PATH "Qt for Windows (empty: the prefix scripts/build_qt_windows reports)")
if(NOT TOLVIK_QT_WINDOWS)
  execute_process(COMMAND "${PROJECT_SOURCE_DIR}/scripts/build_qt_windows" --prefix
                  OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE missing)
  if(missing)
    message(FATAL_ERROR "Qt for Windows is not built yet: run scripts/setup --windows "
                        "(or scripts/build_qt_windows), or set TOLVIK_QT_WINDOWS to a Qt 6 for mingw-w64")
  endif()
  set(TOLVIK_QT_WINDOWS "${found}" CACHE PATH "Qt for Windows" FORCE)
endif()
message(STATUS "Qt for Windows: ${TOLVIK_QT_WINDOWS}")

# The toolchain file confines find_package to the cross compiler's root; Qt's prefix is a second root.
list(APPEND CMAKE_FIND_ROOT_PATH "${TOLVIK_QT_WINDOWS}")
list(APPEND CMAKE_PREFIX_PATH "${TOLVIK_QT_WINDOWS}")
set(QT_HOST_PATH "/usr" CACHE PATH "The host Qt whose moc, uic and rcc the cross build runs")
set(QT_HOST_PATH_CMAKE_DIR "/usr/lib/x86_64-linux-gnu/cmake" CACHE PATH "The host Qt's CMake files (Debian)")
