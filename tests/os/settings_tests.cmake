# Settings hive and profile files.
add_executable(zel_os_settings_tests
  ${CMAKE_CURRENT_LIST_DIR}/settings_hive_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/profile_file_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings_file_io_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings_concurrency_test.cpp
)
target_link_libraries(zel_os_settings_tests PRIVATE zel_os GTest::gtest_main)
gtest_discover_tests(zel_os_settings_tests DISCOVERY_TIMEOUT 30)
