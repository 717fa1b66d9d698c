# The Windows program folder's DLLs, by the imports of its own files (cmake -P, at install time and
# as a check):
#   cmake -DMODE=install -DFOLDER=dir -DSEARCH="dir;dir" -DOBJDUMP=objdump -P TolvikProgramFolder.cmake
#     follows the imports of every .exe and .dll in FOLDER (plugins in its sub-folders included) and
#     copies each DLL that Windows does not provide from the first SEARCH folder that holds it into
#     FOLDER, then follows that DLL's own imports;
#   cmake -DMODE=check -DFOLDER=dir -DOBJDUMP=objdump [-DWINDOWS_DIR=system32] -P ...
#     fails unless every import of every .exe and .dll in FOLDER is a DLL in FOLDER itself or one of
#     Windows' own (and, with WINDOWS_DIR, one that folder holds).
# Windows looks DLL names up without regard to case, and so does this script; an executable's or a
# plugin's imports are found in the program folder (the application's folder comes first in the
# search), so every DLL lands at the top of FOLDER.
cmake_minimum_required(VERSION 3.25)

# Windows' own DLLs, which a program folder must never carry: the system's versions are the ones
# that match the system. (api-ms-win-* and ext-ms-win-* are the system's API sets.)
set(windows_dlls
  advapi32 authz bcrypt comctl32 comdlg32 crypt32 d2d1 d3d9 d3d11 dwmapi dwrite dxgi gdi32 imm32
  kernel32 mpr msvcrt netapi32 ntdll ole32 oleacc oleaut32 psapi rpcrt4 secur32 setupapi shcore
  shell32 shlwapi ucrtbase user32 userenv uxtheme version winmm ws2_32 wtsapi32)

function(is_windows_dll name result)
  string(TOLOWER "${name}" lower)
  string(REGEX REPLACE "\\.dll$" "" base "${lower}")
  if(base IN_LIST windows_dlls OR lower MATCHES "^(api|ext)-ms-win-")
    set(${result} TRUE PARENT_SCOPE)
  else()
    set(${result} FALSE PARENT_SCOPE)
  endif()
endfunction()

function(imports_of file result)
  execute_process(COMMAND "${OBJDUMP}" -p "${file}" OUTPUT_VARIABLE dump RESULT_VARIABLE failed ERROR_VARIABLE err)
  if(failed)
    message(FATAL_ERROR "${OBJDUMP} cannot read ${file}: ${err}")
  endif()
  string(REGEX MATCHALL "DLL Name: [^\r\n]+" lines "${dump}")
  set(names "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^DLL Name: " "" name "${line}")
    string(STRIP "${name}" name)
    list(APPEND names "${name}")
  endforeach()
  set(${result} "${names}" PARENT_SCOPE)
endfunction()

if(NOT IS_DIRECTORY "${FOLDER}")
  message(FATAL_ERROR "No program folder ${FOLDER}")
endif()
if(NOT MODE STREQUAL "install" AND NOT MODE STREQUAL "check")
  message(FATAL_ERROR "MODE must be install or check")
endif()

# The DLLs at the top of the folder, by their lower-case names.
file(GLOB top LIST_DIRECTORIES false "${FOLDER}/*")
set(present "")
foreach(f IN LISTS top)
  get_filename_component(n "${f}" NAME)
  string(TOLOWER "${n}" n)
  list(APPEND present "${n}")
endforeach()

# Where a missing DLL may come from (install only), by lower-case name; the first folder wins.
set(search_names "")
set(search_files "")
if(MODE STREQUAL "install")
  foreach(dir IN LISTS SEARCH)
    file(GLOB dlls LIST_DIRECTORIES false "${dir}/*.[dD][lL][lL]")
    foreach(f IN LISTS dlls)
      get_filename_component(n "${f}" NAME)
      string(TOLOWER "${n}" n)
      if(NOT n IN_LIST search_names)
        list(APPEND search_names "${n}")
        list(APPEND search_files "${f}")
      endif()
    endforeach()
  endforeach()
endif()

file(GLOB_RECURSE queue LIST_DIRECTORIES false "${FOLDER}/*.[eE][xX][eE]" "${FOLDER}/*.[dD][lL][lL]")
list(LENGTH queue file_count)
set(copied "")
set(system_used "")
set(missing "")
while(queue)
  list(POP_FRONT queue file)
  file(RELATIVE_PATH shown "${FOLDER}" "${file}")
  imports_of("${file}" names)
  foreach(name IN LISTS names)
    string(TOLOWER "${name}" lower)
    if(lower IN_LIST present)
      continue()
    endif()
    is_windows_dll("${name}" own)
    if(own)
      if(NOT lower IN_LIST system_used)
        list(APPEND system_used "${lower}")
      endif()
      continue()
    endif()
    list(FIND search_names "${lower}" at)
    if(at EQUAL -1)
      list(APPEND missing "${name} (imported by ${shown})")
      continue()
    endif()
    list(GET search_files ${at} source)
    file(COPY "${source}" DESTINATION "${FOLDER}")
    get_filename_component(copied_name "${source}" NAME)
    list(APPEND present "${lower}")
    list(APPEND copied "${copied_name}")
    list(APPEND queue "${FOLDER}/${copied_name}")
    math(EXPR file_count "${file_count} + 1")
  endforeach()
endwhile()

if(missing)
  list(JOIN missing "\n  " text)
  message(FATAL_ERROR "Imports that neither ${FOLDER} nor Windows provides:\n  ${text}")
endif()
if(WINDOWS_DIR)
  file(GLOB system LIST_DIRECTORIES false "${WINDOWS_DIR}/*")
  set(system_names "")
  foreach(f IN LISTS system)
    get_filename_component(n "${f}" NAME)
    string(TOLOWER "${n}" n)
    list(APPEND system_names "${n}")
  endforeach()
  foreach(name IN LISTS system_used)
    if(NOT name IN_LIST system_names AND NOT name MATCHES "^(api|ext)-ms-win-")
      message(FATAL_ERROR "${name} is taken for Windows' own, but ${WINDOWS_DIR} has no such DLL")
    endif()
  endforeach()
endif()

list(SORT system_used)
list(JOIN system_used " " system_text)
if(MODE STREQUAL "install")
  list(JOIN copied " " copied_text)
  message(STATUS "Program folder: copied ${copied_text}")
endif()
message(STATUS "Program folder: every import of its ${file_count} executables and DLLs is satisfied; "
               "Windows' own: ${system_text}")
