# Writes the frame-cost baseline over a copy of the committed one and fails unless the copy comes
# out byte for byte the same: on an unchanged tree --write-baseline writes back the file it holds.
file(COPY_FILE ${BASELINE} ${COPY})
execute_process(COMMAND ${TOOL} --write-baseline ${COPY} RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "brindlemoor-frame-cost --write-baseline ended with ${result}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${BASELINE} ${COPY} RESULT_VARIABLE different)
if(NOT different EQUAL 0)
    execute_process(COMMAND diff ${BASELINE} ${COPY})
    message(FATAL_ERROR "the baseline written again differs from ${BASELINE}")
endif()
