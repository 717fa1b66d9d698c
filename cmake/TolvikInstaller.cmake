# The program folder and the per-user installer of the Windows build:
#   cmake --build --preset mingw --target installer
# lays out build/mingw/program (cmake --install --strip) and builds Tolvik-<version>-setup.exe
# beside it with NSIS (packaging/windows/tolvik.nsi); ctest checks the folder's imports
# (program_folder) and installs, starts and uninstalls the installer under wine (installer).
set(TOLVIK_PROGRAM_FOLDER "${CMAKE_BINARY_DIR}/program")
set(TOLVIK_INSTALLER "${CMAKE_BINARY_DIR}/Tolvik-${PROJECT_VERSION}-setup.exe")

add_custom_target(program_folder
  COMMAND "${CMAKE_COMMAND}" -E rm -rf "${TOLVIK_PROGRAM_FOLDER}"
  COMMAND "${CMAKE_COMMAND}" --install "${CMAKE_BINARY_DIR}" --prefix "${TOLVIK_PROGRAM_FOLDER}" --strip
  COMMENT "Laying out the program folder ${TOLVIK_PROGRAM_FOLDER}"
  VERBATIM)
add_dependencies(program_folder tolvik tolvik-cli)

find_program(TOLVIK_MAKENSIS makensis)
if(TOLVIK_MAKENSIS)
  set(lists "${CMAKE_BINARY_DIR}/installer-lists")
  add_custom_target(installer
    COMMAND "${CMAKE_COMMAND}" "-DFOLDER=${TOLVIK_PROGRAM_FOLDER}" "-DLISTS=${lists}"
            -P "${PROJECT_SOURCE_DIR}/cmake/TolvikInstallerLists.cmake"
    COMMAND "${TOLVIK_MAKENSIS}" -V2 "-DVERSION=${PROJECT_VERSION}" "-DLISTS=${lists}" "-DOUTFILE=${TOLVIK_INSTALLER}"
            "${PROJECT_SOURCE_DIR}/packaging/windows/tolvik.nsi"
    BYPRODUCTS "${TOLVIK_INSTALLER}"
    COMMENT "Building the installer ${TOLVIK_INSTALLER}"
    VERBATIM)
  add_dependencies(installer program_folder)
else()
  message(STATUS "makensis not found: no installer target (Debian: nsis)")
endif()
