# The browser backend's key table is plain code: its test runs natively.
if(TARGET test_web)
  target_sources(test_web PRIVATE ${CMAKE_SOURCE_DIR}/src/machine/web/web_keys.cpp)
endif()
