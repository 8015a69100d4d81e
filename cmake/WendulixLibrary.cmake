# SPDX-License-Identifier: GPL-3.0-or-later
# Every header is included by its path from the top of the tree ("core/scan/scan_settings.h"),
# but only a target that links the header's library can reach it: each library's folder is seen
# through an include root of its own in the build tree, which holds that folder and nothing else.
# An include against the arrows between the libraries therefore fails to compile.
function(wendulix_library_headers target)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${CMAKE_CURRENT_BINARY_DIR}/include_root)
  cmake_path(GET folder PARENT_PATH parent)
  file(MAKE_DIRECTORY ${root}/${parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# A static library of the given sources whose headers are reached as above.
function(wendulix_add_library target)
  add_library(${target} STATIC ${ARGN})
  wendulix_library_headers(${target})
endfunction()
