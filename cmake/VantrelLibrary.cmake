# vantrel_library(<folder> DEPS <libs...>)
# Builds src/<folder>/*.cpp into the static library vantrel_<folder>. Sources are globbed so that a new
# file needs no edit here.
function(vantrel_library folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT sources)
    set(sources ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(vantrel_${folder} STATIC ${sources} ${headers})
  target_include_directories(vantrel_${folder} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(vantrel_${folder} PUBLIC ${ARG_DEPS} PRIVATE vantrel_warnings)
endfunction()

# vantrel_test(<name> DEPS <libs...> [QT])
# One GoogleTest executable from tests/<name>/*.cpp, registered with CTest.
function(vantrel_test name)
  cmake_parse_arguments(ARG "QT" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name}_tests ${sources})
  target_link_libraries(${name}_tests PRIVATE ${ARG_DEPS} vantrel_warnings GTest::gtest GTest::gmock)
  if(NOT ARG_QT)
    target_link_libraries(${name}_tests PRIVATE GTest::gtest_main)
  endif()
  # Each case becomes a ctest test; gtest_discover_tests also gives each one the SKIP_REGULAR_EXPRESSION of
  # GoogleTest's "[  SKIPPED ]" line, so that a case which skips itself is reported as skipped, not passed.
  gtest_discover_tests(${name}_tests
    DISCOVERY_MODE PRE_TEST
    NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;TZ=UTC"
    TEST_PREFIX "${name}.")
endfunction()
