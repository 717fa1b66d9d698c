# The installer's two lists of the program folder (cmake -DFOLDER=dir -DLISTS=dir -P ...):
# files.nsh installs every file of FOLDER under $INSTDIR, uninstall.nsh removes exactly those files
# and then each sub-folder that is left empty, so that the uninstaller never touches a file the
# program or its user made there (user.ini, the outputs).
cmake_minimum_required(VERSION 3.25)
if(NOT IS_DIRECTORY "${FOLDER}" OR NOT LISTS)
  message(FATAL_ERROR "FOLDER (the program folder) and LISTS (where the lists go) are required")
endif()

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${FOLDER}" "${FOLDER}/*")
list(SORT files)
if(NOT files)
  message(FATAL_ERROR "The program folder ${FOLDER} is empty")
endif()

# NSIS takes the Windows separator in its own paths; a double quote cannot occur in a Windows name.
set(install_text "")
set(uninstall_text "")
set(folders "")
set(current "-")
foreach(file IN LISTS files)
  get_filename_component(sub "${file}" DIRECTORY)
  if(NOT sub STREQUAL current)
    string(REPLACE "/" "\\" sub_win "${sub}")
    if(sub STREQUAL "")
      string(APPEND install_text "SetOutPath \"$INSTDIR\"\n")
    else()
      string(APPEND install_text "SetOutPath \"$INSTDIR\\${sub_win}\"\n")
      set(parent "${sub}")
      while(parent)
        list(APPEND folders "${parent}")
        get_filename_component(parent "${parent}" DIRECTORY)
      endwhile()
    endif()
    set(current "${sub}")
  endif()
  string(REPLACE "/" "\\" file_win "${file}")
  string(APPEND install_text "File \"${FOLDER}/${file}\"\n")
  string(APPEND uninstall_text "Delete \"$INSTDIR\\${file_win}\"\n")
endforeach()

# The deepest folders first, so that a parent is empty when its turn comes.
list(REMOVE_DUPLICATES folders)
list(SORT folders ORDER DESCENDING)
foreach(sub IN LISTS folders)
  string(REPLACE "/" "\\" sub_win "${sub}")
  string(APPEND uninstall_text "RMDir \"$INSTDIR\\${sub_win}\"\n")
endforeach()

file(WRITE "${LISTS}/files.nsh" "${install_text}")
file(WRITE "${LISTS}/uninstall.nsh" "${uninstall_text}")
list(LENGTH files count)
message(STATUS "Installer lists: ${count} files")
