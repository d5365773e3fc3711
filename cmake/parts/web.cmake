# The browser backend's key table and its deferred sound engine are plain
# code: their tests run natively.
if(TARGET test_web)
  target_sources(test_web PRIVATE ${CMAKE_SOURCE_DIR}/src/machine/web/web_keys.cpp
                 ${CMAKE_SOURCE_DIR}/src/machine/web/deferred_audio.cpp)
endif()
