# Writes PROGRAM's manual page, compressed as Debian ships them (no name or time in the header, so
# the same page gives the same file): -DPROGRAM=... -DPAGE=.../NAME.6.gz
get_filename_component(plain "${PAGE}" NAME_WLE)
get_filename_component(dir "${PAGE}" DIRECTORY)
execute_process(COMMAND "${PROGRAM}" --man-page OUTPUT_FILE "${dir}/${plain}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --man-page failed with ${status}")
endif()
execute_process(COMMAND gzip -n -9 -f "${dir}/${plain}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cannot compress ${dir}/${plain}")
endif()
