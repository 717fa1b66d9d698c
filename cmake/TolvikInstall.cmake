# The program folder as a clinic receives it (cmake --install): tolvik and tolvik-cli, the manual
# (src/ui), and on Windows everything the programs need beside them: the DLLs they load, Qt's plugins
# through windeployqt, and Qt's Japanese texts in "translations", where the program looks first.
if(TARGET tolvik-cli)
  install(TARGETS tolvik-cli RUNTIME DESTINATION .)
endif()

if(WIN32 AND TARGET tolvik)
  set_target_properties(tolvik PROPERTIES WIN32_EXECUTABLE ON)  # a window, no console beside it
  # The compiler's own folder holds the runtime and every library the Qt of that toolchain uses
  # (MSYS2: C:/msys64/ucrt64/bin); Windows' own DLLs stay out.
  get_filename_component(tolvik_toolchain_bin "${CMAKE_CXX_COMPILER}" DIRECTORY)
  install(TARGETS tolvik tolvik-cli
    RUNTIME_DEPENDENCIES
      PRE_EXCLUDE_REGEXES "^api-ms-" "^ext-ms-"
      POST_EXCLUDE_REGEXES ".*[Ss]ystem32/.*"
      DIRECTORIES "${tolvik_toolchain_bin}" "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}"
    RUNTIME DESTINATION .)

  install(FILES "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS}/qtbase_ja.qm" DESTINATION translations)

  find_program(TOLVIK_WINDEPLOYQT NAMES windeployqt6 windeployqt-qt6 windeployqt
               HINTS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}" "${tolvik_toolchain_bin}")
  if(NOT TOLVIK_WINDEPLOYQT)
    message(FATAL_ERROR "windeployqt not found (MSYS2: pacman -S mingw-w64-ucrt-x86_64-qt6-tools)")
  endif()
  # Qt's plugins (the Windows platform plugin, the styles); the translations come from the rule above.
  install(CODE "
    execute_process(COMMAND \"${TOLVIK_WINDEPLOYQT}\" --release --no-translations --no-system-d3d-compiler
                            --no-opengl-sw --dir \"\${CMAKE_INSTALL_PREFIX}\" \"\${CMAKE_INSTALL_PREFIX}/tolvik.exe\"
                    COMMAND_ERROR_IS_FATAL ANY)")
endif()
