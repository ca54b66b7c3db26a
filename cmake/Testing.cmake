find_package(GTest REQUIRED)
include(GoogleTest)

# tindrovel_add_test(NAME [NO_ENGINE] SOURCES... LIBS... [LABELS...]): one
# GoogleTest program whose cases CTest discovers one by one. The label
# "threads" puts a program into the ThreadSanitizer run (test preset "tsan").
# Unless NO_ENGINE (a program that links no engine), an engine runs for the
# whole program (tests/support/engine_environment.cpp).
function(tindrovel_add_test name)
  cmake_parse_arguments(ARG "NO_ENGINE" "" "SOURCES;LIBS;LABELS" ${ARGN})
  set(support ${PROJECT_SOURCE_DIR}/tests/support/test_environment.cpp)
  if(NOT ARG_NO_ENGINE)
    list(APPEND support ${PROJECT_SOURCE_DIR}/tests/support/engine_environment.cpp)
  endif()
  add_executable(${name} ${ARG_SOURCES} ${support})
  target_compile_definitions(${name} PRIVATE TINDROVEL_TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main tindrovel_warnings)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  set(labels ${ARG_LABELS})
  if(NOT labels)
    set(labels unit)
  endif()
  # The environment comes from tests/support/test_environment.cpp: a list
  # value in PROPERTIES does not survive test discovery.
  # NO_PRETTY_VALUES: a case is named by its suite's name generator (see
  # tests/support/case_name.h), never by its parameter's printed bytes,
  # which hold addresses and change from build to build.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES LABELS "${labels}")
endfunction()
