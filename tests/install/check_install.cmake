# cmake -DBUILD_DIR=... -DPREFIX=... -DBINDIR=bin -DMANDIR=share/man
#       -DPROGRAMS="a;b" -P check_install.cmake
# Every program named, and every program any part of the build installs,
# must come with its section-1 page; each page must render without a warning.
cmake_policy(VERSION 3.20)
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${err}")
endif()

set(failures "")
file(GLOB installed RELATIVE ${PREFIX}/${BINDIR} ${PREFIX}/${BINDIR}/*)
foreach(program IN LISTS PROGRAMS)
  if(NOT program IN_LIST installed)
    string(APPEND failures "${BINDIR}/${program} not installed\n")
  endif()
endforeach()
foreach(program IN LISTS installed)
  execute_process(COMMAND test -x ${PREFIX}/${BINDIR}/${program} RESULT_VARIABLE not_executable)
  if(not_executable)
    string(APPEND failures "${BINDIR}/${program} is not executable\n")
  endif()
  if(NOT EXISTS ${PREFIX}/${MANDIR}/man1/${program}.1)
    string(APPEND failures "${MANDIR}/man1/${program}.1 not installed\n")
  endif()
endforeach()

find_program(MAN man)
if(NOT MAN)
  message(STATUS "man not found: pages not rendered")
else()
  file(GLOB pages ${PREFIX}/${MANDIR}/man1/*.1)
  foreach(page IN LISTS pages)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env MANWIDTH=80 LC_ALL=C.UTF-8
                            ${MAN} --warnings -l ${page}
                    RESULT_VARIABLE rc OUTPUT_VARIABLE text ERROR_VARIABLE err)
    get_filename_component(name ${page} NAME_WE)
    if(NOT rc EQUAL 0 OR NOT err STREQUAL "" OR NOT text MATCHES "NAME")
      string(APPEND failures "${page} does not render cleanly (${rc}): ${err}\n")
    elseif(NOT text MATCHES "${name}")
      string(APPEND failures "${page} does not name ${name}\n")
    endif()
  endforeach()
endif()

if(NOT failures STREQUAL "")
  message(FATAL_ERROR "${failures}")
endif()
