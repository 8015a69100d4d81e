# The spiral view: the widget, its picture and the thread that draws it. A library of its own,
# so that its tests and benchmark need not build the window.
add_library(wendulix_spiral_view STATIC
  ${CMAKE_CURRENT_LIST_DIR}/spiral_picture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/spiral_renderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/spiral_view.cpp
)
set_target_properties(wendulix_spiral_view PROPERTIES AUTOMOC ON)
target_link_libraries(wendulix_spiral_view PUBLIC wendulix_core Qt6::Widgets)
target_link_libraries(wendulix_ui PUBLIC wendulix_spiral_view)
