# Every folder under src/ builds as a library of its own that sees only its own headers and
# those of the libraries it links. Its include root is a folder of links made for it alone
# (build/layers/<folder>/<folder> -> src/<folder>), so a header of a layer above is simply not
# there and an upward include does not build.
function(tilerise_layer target folder)
  cmake_parse_arguments(L "" "" "DEPENDS;LIBS;EXCLUDE" ${ARGN})
  set(root "${CMAKE_BINARY_DIR}/layers/${folder}")
  get_filename_component(parent "${root}/${folder}" DIRECTORY)
  file(MAKE_DIRECTORY "${parent}")
  if(NOT EXISTS "${root}/${folder}")
    file(CREATE_LINK "${CMAKE_SOURCE_DIR}/src/${folder}" "${root}/${folder}" SYMBOLIC)
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp")
  foreach(pattern ${L_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC "${root}")
    target_link_libraries(${target} PUBLIC ${L_DEPENDS} ${L_LIBS} PRIVATE tilerise_warnings)
  else()
    # Headers only, for now.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${root}")
    target_link_libraries(${target} INTERFACE ${L_DEPENDS} ${L_LIBS})
  endif()
endfunction()
