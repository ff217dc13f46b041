# The results window and the platform services for Qt, joined to the editor's library, with their
# own tests. Included at the end of app/CMakeLists.txt, after vantix_app is defined.
file(GLOB views_sources CONFIGURE_DEPENDS
  "${CMAKE_CURRENT_LIST_DIR}/results/*.cpp" "${CMAKE_CURRENT_LIST_DIR}/results/*.h"
  "${CMAKE_CURRENT_LIST_DIR}/platform/*.cpp" "${CMAKE_CURRENT_LIST_DIR}/platform/*.h"
  "${CMAKE_CURRENT_LIST_DIR}/forms/*.cpp" "${CMAKE_CURRENT_LIST_DIR}/forms/*.h")
target_sources(vantix_app PRIVATE ${views_sources} "${CMAKE_CURRENT_LIST_DIR}/text_bridge.h")
set_target_properties(vantix_app PROPERTIES AUTOMOC ON)

if(VANTIX_BUILD_TESTS)
  find_package(GTest REQUIRED)
  find_package(Qt6 REQUIRED COMPONENTS Test)
  file(GLOB views_test_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/app/views/*.cpp")
  add_executable(test_app_views ${views_test_sources})
  # Its own copy of test_app's precompiled header: the two binaries' definitions differ.
  target_precompile_headers(test_app_views PRIVATE ${VANTIX_APP_TEST_PRECOMPILED})
  set_target_properties(test_app_views PROPERTIES AUTOMOC ON)
  target_include_directories(test_app_views PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  target_compile_definitions(test_app_views PRIVATE
    VANTIX_TEST_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures"
    VANTIX_SOURCE_SHARE="${PROJECT_SOURCE_DIR}/share"
    VANTIX_TEST_OUTPUT="${CMAKE_CURRENT_BINARY_DIR}/output/app_views")
  target_link_libraries(test_app_views PRIVATE vantix_app Qt6::Test GTest::gtest GTest::gmock GTest::gtest_main)
  include(GoogleTest)
  gtest_discover_tests(test_app_views DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endif()
