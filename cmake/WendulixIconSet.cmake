# SPDX-License-Identifier: GPL-3.0-or-later
# The program's icon has one source, the SVG in packaging/; rsvg-convert renders it at the sizes
# of the hicolor icon theme. The window compiles the same PNGs in as its own icon, and the install
# rules put them into the theme, so that the title bar and the menu show the same pictures.
set(WENDULIX_APP_ID io.github.wendulix.Wendulix)
set(WENDULIX_ICON_SOURCE ${PROJECT_SOURCE_DIR}/packaging/${WENDULIX_APP_ID}.svg)
set(WENDULIX_ICON_SIZES 16 22 24 32 48 64 128 256)
set(WENDULIX_ICON_DIR ${PROJECT_BINARY_DIR}/icons)

# The rendered icons' paths in the build tree, hicolor/NxN/apps/ID.png under WENDULIX_ICON_DIR.
set(WENDULIX_ICON_FILES)
foreach(size IN LISTS WENDULIX_ICON_SIZES)
  list(APPEND WENDULIX_ICON_FILES
       ${WENDULIX_ICON_DIR}/hicolor/${size}x${size}/apps/${WENDULIX_APP_ID}.png)
endforeach()

# Renders the icon set in the calling folder and compiles it into the target as the Qt resource
# :/icons/hicolor/NxN/apps/ID.png.
function(wendulix_add_icon_resource target)
  find_program(WENDULIX_RSVG_CONVERT rsvg-convert)
  if(NOT WENDULIX_RSVG_CONVERT)
    message(FATAL_ERROR "The icons are rendered by rsvg-convert: apt-get install librsvg2-bin")
  endif()
  foreach(size png IN ZIP_LISTS WENDULIX_ICON_SIZES WENDULIX_ICON_FILES)
    cmake_path(GET png PARENT_PATH folder)
    add_custom_command(
      OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
      COMMAND ${WENDULIX_RSVG_CONVERT} --width ${size} --height ${size} --output ${png}
              ${WENDULIX_ICON_SOURCE}
      DEPENDS ${WENDULIX_ICON_SOURCE}
      VERBATIM)
  endforeach()
  qt_add_resources(${target} window_icons PREFIX /icons BASE ${WENDULIX_ICON_DIR}
                   FILES ${WENDULIX_ICON_FILES})
endfunction()
