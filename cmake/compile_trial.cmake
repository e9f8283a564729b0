# quirell_refused_write(<name> SOURCE <file> AFTER <text> WRITE <code> LINK <target>...
#                       [SEES <folder>...] EXPECT <regex>)
# A test that the compiler holds the model's boundary: a copy of <file> with <code> put
# after <text> is compiled as <file> is (the same libraries and header views), and the
# test passes when the compiler refuses it with messages matching <regex>.
function(quirell_refused_write name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "SOURCE;AFTER;WRITE;EXPECT" "LINK;SEES")
  file(READ ${arg_SOURCE} text)
  string(FIND "${text}" "${arg_AFTER}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${name}: \"${arg_AFTER}\" is not in ${arg_SOURCE}")
  endif()
  string(REPLACE "${arg_AFTER}" "${arg_AFTER}${arg_WRITE}" text "${text}")
  set(trial ${CMAKE_CURRENT_BINARY_DIR}/trials/${name}.cpp)
  set(old "")
  if(EXISTS ${trial})
    file(READ ${trial} old)
  endif()
  if(NOT old STREQUAL text)
    file(WRITE ${trial} "${text}")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${arg_SOURCE})

  add_library(${name} OBJECT EXCLUDE_FROM_ALL ${trial})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  target_link_libraries(${name} PRIVATE ${arg_LINK})
  if(arg_SEES)
    quirell_sees_folders(${name} ${arg_SEES})
  endif()
  add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} --build ${PROJECT_BINARY_DIR} --target ${name})
  # Alone: a second build in the same tree at once is not safe.
  set_tests_properties(${name} PROPERTIES PASS_REGULAR_EXPRESSION "${arg_EXPECT}" RUN_SERIAL TRUE)
endfunction()
