# Installs the build into a scratch prefix and builds an example with the
# installed kiv, which must find the include files it installed
# (share/kiv/include, share/kiv/emulator) rather than those of the source tree.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()
foreach(f bin/kiv share/kiv/include/ti-85.h share/kiv/include/ti-83.h share/kiv/include/ti-86.h
          share/kiv/include/keys-83.inc share/kiv/include/keys-85.inc share/kiv/emulator/TI-82Osh.h
          share/kiv/emulator/TI-82Ash.h share/man/man1/kiv.1)
  if(NOT EXISTS "${PREFIX}/${f}")
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
# A copy that the source tree does not have proves which one is read.
file(APPEND "${PREFIX}/share/kiv/include/ti-85.h" "INSTALLED_COPY = 1\n")
file(MAKE_DIRECTORY "${PREFIX}/work")
file(WRITE "${PREFIX}/work/prog.kiv" "byte x\nx = INSTALLED_COPY\n  RET\n")
execute_process(COMMAND "${PREFIX}/bin/kiv" run prog.kiv --target ti85 --dump x
                WORKING_DIRECTORY "${PREFIX}/work" RESULT_VARIABLE ran OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT ran EQUAL 0 OR NOT out STREQUAL "x = 1\n")
  message(FATAL_ERROR "the installed kiv did not use its installed include files: ${out}${err}")
endif()
file(REMOVE_RECURSE "${PREFIX}")
