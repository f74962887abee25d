# Run by a test program's build: writes OUTPUT, which ctest reads, with one ctest entry per test
# function of PROGRAM, and per row of a data-driven one (NAME::function, NAME::function:row),
# each with LABEL and TIMEOUT.
execute_process(COMMAND "${CMAKE_COMMAND}" -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
                        "${PROGRAM}" -datatags
                OUTPUT_VARIABLE listed ERROR_QUIET RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} -datatags failed: ${result}")
endif()
string(REPLACE "\n" ";" lines "${listed}")
set(content "")
foreach(line IN LISTS lines)
    # "TestClass function" or "TestClass function row name"
    if(line MATCHES "^[A-Za-z0-9_]+ ([A-Za-z_][A-Za-z0-9_]*)( (.+))?$")
        set(selected "${CMAKE_MATCH_1}")
        if(CMAKE_MATCH_3)
            string(APPEND selected ":${CMAKE_MATCH_3}")
        endif()
        string(APPEND content
            "add_test([=[${NAME}::${selected}]=] [=[${PROGRAM}]=] [=[${selected}]=])\n"
            "set_tests_properties([=[${NAME}::${selected}]=] PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen"
            " LABELS ${LABEL} TIMEOUT ${TIMEOUT})\n")
    endif()
endforeach()
if(content STREQUAL "")
    message(FATAL_ERROR "${PROGRAM} lists no test functions")
endif()
file(WRITE "${OUTPUT}" "${content}")
