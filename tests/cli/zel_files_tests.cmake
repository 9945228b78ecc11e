# zel converting files, as a process.
add_executable(zel_files_tests ${CMAKE_CURRENT_LIST_DIR}/test_zel_files.cpp)
target_link_libraries(zel_files_tests PRIVATE zel_test_support GTest::gtest_main)
target_compile_definitions(zel_files_tests PRIVATE ZEL_BINARY="$<TARGET_FILE:zel>")
add_dependencies(zel_files_tests zel)
gtest_discover_tests(zel_files_tests DISCOVERY_TIMEOUT 60)
