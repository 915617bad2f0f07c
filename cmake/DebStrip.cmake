# CPack pre-build script: strips the staged executables as Debian's dh_strip does, symbols and
# the sections lintian calls unneeded (.comment holds the compiler's and the linker's names).
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(f ${staged})
  file(READ "${f}" magic LIMIT 4 HEX)
  if(magic STREQUAL "7f454c46")  # ELF
    execute_process(COMMAND "${CPACK_QM_STRIP}" --remove-section=.comment --remove-section=.note "${f}"
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
