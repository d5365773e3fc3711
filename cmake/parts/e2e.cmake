# The real window under Xvfb, driven by a replay and by real X events.
add_test(NAME WindowEndToEnd
         COMMAND bash ${CMAKE_SOURCE_DIR}/tests/e2e/window_e2e.sh
                 $<TARGET_FILE:glinter> ${CMAKE_BINARY_DIR}/GLINTER.DAT)
set_tests_properties(WindowEndToEnd PROPERTIES TIMEOUT 240 RUN_SERIAL TRUE
                     LABELS slow)
