# The program folder as a clinic receives it (cmake --install): tolvik, tolvik-cli and the manual
# (src/ui, src/cli), and on Windows everything the programs need beside them: the DLLs they import, Qt's
# Windows platform plugin and style, and Qt's Japanese texts in "translations", where the program
# looks first.
if(WIN32 AND TARGET tolvik)
  set_target_properties(tolvik PROPERTIES WIN32_EXECUTABLE ON)  # a window, no console beside it

  install(FILES "$<TARGET_FILE:Qt6::QWindowsIntegrationPlugin>" DESTINATION platforms)
  install(FILES "$<TARGET_FILE:Qt6::QWindowsVistaStylePlugin>" DESTINATION styles)

  # Qt's translations are the same files on every platform: a Qt built for Windows without its
  # translations takes the host's (Debian: qt6-translations-l10n).
  find_file(TOLVIK_QTBASE_JA qtbase_ja.qm
            HINTS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS}" /usr/share/qt6/translations
            NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT TOLVIK_QTBASE_JA)
    message(FATAL_ERROR "Qt's Japanese translation qtbase_ja.qm not found (Debian: qt6-translations-l10n; "
                        "MSYS2: mingw-w64-ucrt-x86_64-qt6-translations)")
  endif()
  install(FILES "${TOLVIK_QTBASE_JA}" DESTINATION translations)

  # The DLLs every installed executable and plugin imports, found by following the imports from the
  # folder's own files (cmake/TolvikProgramFolder.cmake); Windows' own DLLs stay out.
  include(cmake/TolvikWindowsRuntime.cmake)
  set(tolvik_dll_dirs ${TOLVIK_WINDOWS_RUNTIME_DIRS} "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}")
  # With --strip the copied DLLs lose their debug sections too (the compiler's runtime carries them).
  install(CODE "
    set(tolvik_strip \"\")
    if(CMAKE_INSTALL_DO_STRIP)
      set(tolvik_strip \"${CMAKE_STRIP}\")
    endif()
    execute_process(COMMAND \"${CMAKE_COMMAND}\" -DMODE=install
                            \"-DFOLDER=\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\"
                            \"-DSEARCH=${tolvik_dll_dirs}\" \"-DOBJDUMP=${TOLVIK_OBJDUMP}\"
                            \"-DSTRIP=\${tolvik_strip}\"
                            -P \"${PROJECT_SOURCE_DIR}/cmake/TolvikProgramFolder.cmake\"
                    COMMAND_ERROR_IS_FATAL ANY)")

  include(cmake/TolvikInstaller.cmake)
endif()
