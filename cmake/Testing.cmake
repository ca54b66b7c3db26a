find_package(GTest REQUIRED)
include(GoogleTest)

# tindrovel_add_test(NAME SOURCES... LIBS... [LABELS...]): one GoogleTest
# program whose cases CTest discovers one by one. The label "threads" puts a
# program into the ThreadSanitizer run (test preset "tsan").
function(tindrovel_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main tindrovel_warnings)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  set(labels ${ARG_LABELS})
  if(NOT labels)
    set(labels unit)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES
      LABELS "${labels}"
      ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy;TINDROVEL_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
