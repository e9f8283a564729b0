# Which of a library's headers other targets may include. Every file includes headers by
# their path from the project's root ("simulation/engine/simulation.h"), but no target sees
# the root itself: each sees views of it in the build tree, made of links to the sources.
#
# quirell_library_headers(<target> <folder> PUBLIC <header>...)
#   The library's own sources see its whole folder; the targets that link it see only the
#   headers named here, so that the compiler refuses a private header, or a header of a
#   library that a target does not link.
function(quirell_library_headers target folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "PUBLIC")
  set(view ${PROJECT_BINARY_DIR}/headers/${target})
  file(REMOVE_RECURSE ${view})
  file(MAKE_DIRECTORY ${view}/public/${folder})
  foreach(header ${arg_PUBLIC})
    if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${folder}/${header})
      message(FATAL_ERROR "${target}: no header ${folder}/${header}")
    endif()
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder}/${header} ${view}/public/${folder}/${header}
      SYMBOLIC)
  endforeach()
  quirell_folder_view(${view}/private ${folder})
  target_include_directories(${target} PRIVATE ${view}/private INTERFACE ${view}/public)
endfunction()

# quirell_sees_folders(<target> <folder>...): the target sees these folders whole (a
# library's own tests see its private headers, every test sees tests/).
function(quirell_sees_folders target)
  foreach(folder ${ARGN})
    string(REPLACE "/" "_" name ${folder})
    set(view ${PROJECT_BINARY_DIR}/headers/folders/${name})
    quirell_folder_view(${view} ${folder})
    target_include_directories(${target} BEFORE PRIVATE ${view})
  endforeach()
endfunction()

# quirell_sees_public_headers(<target> <library>): the library's public headers, without
# linking it (a plug-in that implements an interface the library loads).
function(quirell_sees_public_headers target library)
  target_include_directories(${target} PRIVATE ${PROJECT_BINARY_DIR}/headers/${library}/public)
endfunction()

# A view whose only content is the link <view>/<folder> to the source folder.
function(quirell_folder_view view folder)
  get_filename_component(parent ${view}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT IS_SYMLINK ${view}/${folder})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${view}/${folder} SYMBOLIC)
  endif()
endfunction()
