# Tests of the file driver, the path helpers and the os/ file layer on real files.
add_executable(driver_tests
  ${CMAKE_CURRENT_LIST_DIR}/test_paths.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_driver.cpp
)
target_link_libraries(driver_tests PRIVATE zel_engine GTest::gtest_main)
gtest_discover_tests(driver_tests DISCOVERY_TIMEOUT 60)
