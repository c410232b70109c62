# zarvo_add_test_suite(<name> LABEL unit|gui|e2e SOURCES ... LIBS ...)
# One GoogleTest program per suite; every test in it is registered with CTest under
# the label so `ctest -L unit` and friends pick the right set.
include(GoogleTest)
find_package(GTest REQUIRED)

function(zarvo_add_test_suite name)
  cmake_parse_arguments(ARG "" "LABEL" "SOURCES;LIBS;ENV" ${ARGN})
  if(NOT ARG_LABEL)
    set(ARG_LABEL unit)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_LABEL STREQUAL "gui")
    set(test_main zarvo_test_main_gui)
  else()
    set(test_main zarvo_test_main)
  endif()
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock ${test_main} ${ARG_LIBS})
  target_compile_definitions(${name} PRIVATE
    ZARVO_TEST_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    ZARVO_TEST_BINARY_DIR="${CMAKE_BINARY_DIR}")
  # The display, backend and mixer the tests run with are set by the test main; a
  # suite's own ENV is one variable, as a discovered test keeps only the first of a list.
  list(LENGTH ARG_ENV env_count)
  if(env_count GREATER 1)
    message(FATAL_ERROR "zarvo_add_test_suite(${name}): give ENV one variable")
  endif()
  set(properties LABELS ${ARG_LABEL} TIMEOUT 300)
  if(ARG_ENV)
    list(APPEND properties ENVIRONMENT "${ARG_ENV}")
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ${properties})
endfunction()
