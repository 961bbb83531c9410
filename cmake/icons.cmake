# The program's icon: one hand-drawn SVG, rendered to the hicolor PNG sizes at
# build time so no bitmap is kept in the sources.

find_program(RSVG_CONVERT_EXECUTABLE rsvg-convert REQUIRED)
set(OHMWEAVE_ICON_SVG ${PROJECT_SOURCE_DIR}/data/ohmweave.svg)
set(OHMWEAVE_ICON_DIR ${PROJECT_BINARY_DIR}/icons)
set(OHMWEAVE_ICON_SIZES 16 22 24 32 48 64 128 256)
set(OHMWEAVE_ICON_PNGS)
foreach(size IN LISTS OHMWEAVE_ICON_SIZES)
  set(png ${OHMWEAVE_ICON_DIR}/${size}/ohmweave.png)
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${OHMWEAVE_ICON_DIR}/${size}
    COMMAND ${RSVG_CONVERT_EXECUTABLE} --width ${size} --height ${size} --output ${png} ${OHMWEAVE_ICON_SVG}
    DEPENDS ${OHMWEAVE_ICON_SVG}
    COMMENT "Rendering the ${size} px icon")
  list(APPEND OHMWEAVE_ICON_PNGS ${png})
endforeach()
add_custom_target(ohmweave_icons ALL DEPENDS ${OHMWEAVE_ICON_PNGS})
