# servanto_library(name folder-sources... LIBS deps...)
function(servanto_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS} PRIVATE servanto_warnings)
endfunction()

# servanto_test(name SOURCES ... LIBS ...): one Qt Test executable, run by CTest offscreen.
function(servanto_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Test servanto_warnings)
  add_test(NAME ${name} COMMAND ${name})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# servanto_mssql_test(name): a second entry, name_mssql, that runs the test program name
# against the SQL Server of SERVANTO_TEST_SERVER (TestDatabase reads SERVANTO_TEST_ENGINE).
# Without that server the program ends with code 77 before its first case: skipped, not passed.
function(servanto_mssql_test name)
  add_test(NAME ${name}_mssql COMMAND ${name})
  # Each case makes a database and installs the kit into it.
  set_tests_properties(${name}_mssql PROPERTIES TIMEOUT 3600 SKIP_RETURN_CODE 77 LABELS mssql
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;SERVANTO_TEST_ENGINE=mssql")
endfunction()
