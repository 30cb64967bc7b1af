# Shared build settings for the project's libraries, programs and tests.

function(quodlet_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
  # GCC 12 at -O3 reports impossible overlaps inside std::u16string's operator+ (a false
  # positive of -Wrestrict fixed in later releases), which would fill a Release build's log.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(QUODLET_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# quodlet_add_subsystem(NAME name SOURCES ... DEPS ...)
# A Qt-free static library; its headers are included as <name/header.h>.
function(quodlet_add_subsystem)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;DEPS" ${ARGN})
  add_library(quodlet_${ARG_NAME} STATIC ${ARG_SOURCES})
  target_include_directories(quodlet_${ARG_NAME} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(quodlet_${ARG_NAME} PUBLIC ${ARG_DEPS})
  quodlet_warnings(quodlet_${ARG_NAME})
endfunction()

# quodlet_add_test(NAME name SOURCES ... DEPS ... [QT])
# One GoogleTest executable per unit, registered with CTest.
function(quodlet_add_test)
  cmake_parse_arguments(ARG "QT" "NAME" "SOURCES;DEPS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} quodlet_test_support GTest::gtest GTest::gtest_main)
  quodlet_warnings(${ARG_NAME})
  gtest_discover_tests(${ARG_NAME}
    WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
    PROPERTIES ENVIRONMENT "QUODLET_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data;QUODLET_SAMPLE=${PROJECT_SOURCE_DIR}/sample;QT_QPA_PLATFORM=offscreen;XDG_CACHE_HOME=${CMAKE_BINARY_DIR}/test-cache"
    DISCOVERY_TIMEOUT 60)
endfunction()
