# The game replay benchmark drives its first game with the test bot of
# tests/game.
if(TARGET bench_game_replay)
  target_sources(bench_game_replay PRIVATE
                 ${CMAKE_SOURCE_DIR}/tests/game/game_bot.cpp)
  target_include_directories(bench_game_replay PRIVATE
                             ${CMAKE_SOURCE_DIR}/tests/game)
endif()
