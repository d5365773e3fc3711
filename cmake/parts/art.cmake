# The art tests also check the builder's encoder itself.
if(TARGET test_art)
  target_sources(test_art PRIVATE ${CMAKE_SOURCE_DIR}/art/pcx_encode.cpp)
  target_include_directories(test_art PRIVATE ${CMAKE_SOURCE_DIR}/art)
endif()
