# The services host the build takes from the database connection string: the
# parsing on a table of connection strings, then a real configure of the
# project for another machine's database, whose generated settings must name
# that machine (and an explicit CORVADEL_SERVER still wins).
#
# cmake -DSOURCE_DIR=<project> -DWORK_DIR=<scratch build dir> [-DGENERATOR=<generator>]
#       -P ServerOfDatabaseTest.cmake
include(${SOURCE_DIR}/cmake/ServerOfDatabase.cmake)

set(failures "")
foreach(case IN ITEMS
    "localhost:/var/lib/firebird/3.0/data/Cvl.fdb|localhost"
    "dbhost:/srv/corvadel/Cvl.fdb|dbhost"
    "db.office.example:/srv/corvadel/Cvl.fdb|db.office.example"
    "192.168.4.20:/srv/corvadel/Cvl.fdb|192.168.4.20"
    "dbhost/3051:/srv/corvadel/Cvl.fdb|dbhost/3051"
    "inet://dbhost//srv/corvadel/Cvl.fdb|dbhost"
    "inet://dbhost:3051//srv/corvadel/Cvl.fdb|dbhost/3051"
    "/var/lib/firebird/3.0/data/Cvl.fdb|localhost"
    "C:\\data\\Cvl.fdb|localhost"
    "dbhost:C:\\data\\Cvl.fdb|dbhost")
  string(REPLACE "|" ";" pair "${case}")
  list(GET pair 0 database)
  list(GET pair 1 expected)
  corvadel_server_of_database("${database}" server)
  if(NOT server STREQUAL expected)
    string(APPEND failures "  ${database}: got '${server}', expected '${expected}'\n")
  endif()
endforeach()

function(configured_server out)
  set(generator "")
  if(GENERATOR)
    set(generator -G "${GENERATOR}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR} ${generator}
                          -DCORVADEL_BUILD_TESTS=OFF ${ARGN}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "configuring the project failed:\n${output}")
  endif()
  file(STRINGS ${WORK_DIR}/src/corvadel_config.h line REGEX "server = ")
  string(REGEX REPLACE ".*server = \"([^\"]*)\".*" "\\1" server "${line}")
  set(${out} "${server}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
configured_server(server -DCORVADEL_DATABASE=dbhost/3051:/srv/corvadel/Cvl.fdb)
if(NOT server STREQUAL "dbhost/3051")
  string(APPEND failures "  a build for dbhost/3051:/srv/corvadel/Cvl.fdb uses the services of '${server}'\n")
endif()
configured_server(server -DCORVADEL_SERVER=services.example)
if(NOT server STREQUAL "services.example")
  string(APPEND failures "  an explicit CORVADEL_SERVER=services.example became '${server}'\n")
endif()
file(REMOVE_RECURSE ${WORK_DIR})

if(failures)
  message(FATAL_ERROR "services host of the database:\n${failures}")
endif()
