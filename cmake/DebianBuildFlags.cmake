# Debian's hardening for an optimised build, as the package's own: the stack protector, _FORTIFY_SOURCE=2, RELRO and
# bind-now, read from dpkg-buildflags with every hardening feature asked for. The tool parses files and the device's
# replies, so it has them whenever it is built to be used. The build type keeps its optimisation level and debug
# information; a debug build gets none of it, since _FORTIFY_SOURCE needs the optimiser.
option(CORVANE_DEBIAN_BUILDFLAGS "Add the hardening flags of dpkg-buildflags to Release, RelWithDebInfo and MinSizeRel"
    ON)
find_program(CORVANE_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT CORVANE_DEBIAN_BUILDFLAGS OR NOT CORVANE_DPKG_BUILDFLAGS)
    return()
endif()

function(_corvane_debian_flags kind result)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${CORVANE_DPKG_BUILDFLAGS} --get ${kind}
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        OUTPUT_VARIABLE _flags OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE _status)
    if(NOT _status EQUAL 0)
        message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed")
    endif()
    separate_arguments(_flags UNIX_COMMAND "${_flags}")
    list(FILTER _flags EXCLUDE REGEX "^-O.*$|^-g.*$")
    set(${result} ${_flags} PARENT_SCOPE)
endfunction()

_corvane_debian_flags(CPPFLAGS _corvane_cppflags)
_corvane_debian_flags(CXXFLAGS _corvane_cxxflags)
_corvane_debian_flags(LDFLAGS _corvane_ldflags)
set(_corvane_optimised "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
add_compile_options("$<${_corvane_optimised}:${_corvane_cppflags};${_corvane_cxxflags}>")
add_link_options("$<${_corvane_optimised}:${_corvane_ldflags}>")
message(STATUS "Hardening of optimised builds: ${_corvane_cppflags} ${_corvane_cxxflags} ${_corvane_ldflags}")
