# The art builder: a host program, run by the build, that paints every
# picture and writes GLINTER.DAT, the generated sources the game links
# (block sizes, shine tiles) and PNG previews for review.
file(GLOB ART_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
add_executable(glinter_art ${ART_SOURCES})
target_include_directories(glinter_art PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(glinter_art PRIVATE glinter_tiles glinter_png glinter_psf)

set(GLINTER_ART_PREVIEW_DIR ${CMAKE_BINARY_DIR}/art-preview)
set(GLINTER_GENERATED_SOURCES
    ${GEN_DIR}/resource_sizes.cpp
    ${GEN_DIR}/shine_tiles.cpp)

add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/GLINTER.DAT ${GLINTER_GENERATED_SOURCES}
         ${GLINTER_ART_PREVIEW_DIR}/contact_sheet.png
  COMMAND glinter_art ${GLINTER_ART_FONT} ${CMAKE_BINARY_DIR}/GLINTER.DAT
          ${GEN_DIR} ${GLINTER_ART_PREVIEW_DIR}
  DEPENDS glinter_art ${GLINTER_ART_FONT}
  COMMENT "Painting the pictures: GLINTER.DAT, shine tiles, previews")

add_custom_target(glinter_art_outputs
  DEPENDS ${CMAKE_BINARY_DIR}/GLINTER.DAT ${GLINTER_GENERATED_SOURCES})
set(GLINTER_ART_TARGET glinter_art_outputs)
