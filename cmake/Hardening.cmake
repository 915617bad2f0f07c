# The distribution's hardening flags, as dpkg-buildflags gives them to Debian's own packages
# (stack protector, fortified libc calls, format checks, relocations read-only and bound at
# start). Optimisation and debug information stay the build type's own. Not in Debug builds
# (_FORTIFY_SOURCE needs optimisation) nor under the sanitizers (they check the same things).
option(QM_HARDENING "Build with the hardening flags of dpkg-buildflags (hardening=+all)" ON)
find_program(QM_DPKG_BUILDFLAGS dpkg-buildflags)
if(QM_HARDENING AND QM_DPKG_BUILDFLAGS AND NOT QM_SANITIZE AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  function(qm_buildflags name out)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                            ${QM_DPKG_BUILDFLAGS} --get ${name}
                    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    # -ffile-prefix-map names this checkout: it would keep the shared compiler cache from
    # serving one worktree's objects to another.
    list(FILTER flags EXCLUDE REGEX "^-(O.*|g.*|ffile-prefix-map=.*)$")
    set(${out} "${flags}" PARENT_SCOPE)
  endfunction()
  qm_buildflags(CPPFLAGS cpp)
  qm_buildflags(CFLAGS c)
  qm_buildflags(CXXFLAGS cxx)
  qm_buildflags(LDFLAGS ld)
  add_compile_options(${cpp} "$<$<COMPILE_LANGUAGE:C>:${c}>" "$<$<COMPILE_LANGUAGE:CXX>:${cxx}>")
  add_link_options(${ld})
  message(STATUS "Hardening: ${cpp} ${cxx} ${ld}")
endif()
