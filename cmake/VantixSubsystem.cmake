# One static library per subsystem folder under src/, built from every .cpp in it (and below it).
# Subsystems name the subsystems they build on, so each test binary links only what it needs.
function(vantix_subsystem name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;SUBDIRS" ${ARGN})
  set(dirs "${CMAKE_CURRENT_SOURCE_DIR}/${name}")
  foreach(sub IN LISTS ARG_SUBDIRS)
    list(APPEND dirs "${CMAKE_CURRENT_SOURCE_DIR}/${name}/${sub}")
  endforeach()
  set(sources "")
  foreach(dir IN LISTS dirs)
    file(GLOB found CONFIGURE_DEPENDS "${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    # A subsystem whose sources have not been written yet still takes part in the graph.
    add_library(vantix_${name} INTERFACE)
    target_include_directories(vantix_${name} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    foreach(dep IN LISTS ARG_DEPENDS)
      target_link_libraries(vantix_${name} INTERFACE vantix_${dep})
    endforeach()
    return()
  endif()
  add_library(vantix_${name} STATIC ${sources})
  target_include_directories(vantix_${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  foreach(dep IN LISTS ARG_DEPENDS)
    target_link_libraries(vantix_${name} PUBLIC vantix_${dep})
  endforeach()
endfunction()

# One GoogleTest binary per subsystem: every .cpp under tests/<name>/. PRECOMPILE names further heavy
# headers its files share.
function(vantix_test_suite name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;PRECOMPILE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(test_${name} ${sources})
  target_include_directories(test_${name} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}")
  target_compile_definitions(test_${name} PRIVATE
    VANTIX_TEST_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/fixtures"
    VANTIX_EXAMPLES="${PROJECT_SOURCE_DIR}/examples"
    VANTIX_SOURCE_SHARE="${PROJECT_SOURCE_DIR}/share"
    VANTIX_TEST_OUTPUT="${CMAKE_CURRENT_BINARY_DIR}/output/${name}")
  foreach(dep IN LISTS ARG_DEPENDS)
    target_link_libraries(test_${name} PRIVATE vantix_${dep})
  endforeach()
  target_link_libraries(test_${name} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main)
  target_precompile_headers(test_${name} PRIVATE <gtest/gtest.h> <gmock/gmock.h> ${ARG_PRECOMPILE})
  # Through a precompiled header GCC 12 no longer hides the false positives it finds in the
  # standard library's inlined string copies (bounds and overflow of the small buffer).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(test_${name} PRIVATE -Wno-array-bounds -Wno-stringop-overflow)
  endif()
  gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60)
endfunction()
