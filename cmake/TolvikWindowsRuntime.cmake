# The compiler's runtime DLLs for Windows programs (the C++ runtime is linked shared, one copy per
# process, shared with the Qt DLLs): TOLVIK_WINDOWS_RUNTIME_DIRS, the folders that hold them (for the
# program folder and for running tests under wine), and TOLVIK_OBJDUMP, which reads a DLL's imports.
if(DEFINED TOLVIK_WINDOWS_RUNTIME_DIRS)
  return()
endif()
set(TOLVIK_WINDOWS_RUNTIME_DIRS "")
get_filename_component(tolvik_compiler_dir "${CMAKE_CXX_COMPILER}" DIRECTORY)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -print-file-name=${dll} OUTPUT_VARIABLE found
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(IS_ABSOLUTE "${found}" AND EXISTS "${found}")
    get_filename_component(found_dir "${found}" DIRECTORY)
    get_filename_component(found_dir "${found_dir}" REALPATH)
  elseif(EXISTS "${tolvik_compiler_dir}/${dll}")  # MSYS2: beside the compiler
    set(found_dir "${tolvik_compiler_dir}")
  else()
    message(FATAL_ERROR "The compiler has no ${dll}")
  endif()
  list(APPEND TOLVIK_WINDOWS_RUNTIME_DIRS "${found_dir}")
endforeach()
list(REMOVE_DUPLICATES TOLVIK_WINDOWS_RUNTIME_DIRS)

set(TOLVIK_OBJDUMP "${CMAKE_OBJDUMP}")
if(NOT TOLVIK_OBJDUMP)
  find_program(TOLVIK_OBJDUMP NAMES objdump HINTS "${tolvik_compiler_dir}" REQUIRED)
endif()
