# The file tests play whole games with the test bot of tests/game.
if(TARGET test_files)
  target_sources(test_files PRIVATE ${CMAKE_SOURCE_DIR}/tests/game/game_bot.cpp)
  target_include_directories(test_files PRIVATE ${CMAKE_SOURCE_DIR}/tests/game)
endif()
