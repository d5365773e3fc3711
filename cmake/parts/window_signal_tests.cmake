# The signal tests in a real window under Xvfb: labelled slow.
add_executable(test_window_signals
               ${CMAKE_SOURCE_DIR}/tests/window/signals/window_signal_test.cpp)
target_link_libraries(test_window_signals PRIVATE glinter_test_support
                      GTest::gtest_main)
add_dependencies(test_window_signals glinter)
gtest_discover_tests(test_window_signals WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
                     DISCOVERY_TIMEOUT 60
                     PROPERTIES LABELS slow TIMEOUT 180 RUN_SERIAL TRUE)
