# The soak's kill points: a small library the soak preloads into the game
# (tests/soak/kill_points/), so that it can kill a session at an exact step
# of a file write.
if(TARGET test_soak)
  add_library(glinter_kill_points SHARED
              ${CMAKE_SOURCE_DIR}/tests/soak/kill_points/kill_points.cpp)
  # Preloaded into programs built with or without the sanitizers: it must
  # not need their runtime itself.
  target_compile_options(glinter_kill_points PRIVATE -fno-sanitize=all)
  target_link_options(glinter_kill_points PRIVATE -fno-sanitize=all)
  target_link_libraries(glinter_kill_points PRIVATE ${CMAKE_DL_LIBS})
  add_dependencies(test_soak glinter_kill_points)
  target_compile_definitions(test_soak PRIVATE
    GLINTER_KILL_POINTS="$<TARGET_FILE:glinter_kill_points>")
endif()
