# Turns assets/ into the runtime asset folder next to the binaries: SVG pictures are rasterised
# with rsvg-convert, the sounds are synthesised by a small tool built first (Sounds/), everything
# else is copied as it is.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(ASSET_OUT ${CMAKE_BINARY_DIR}/assets)
file(GLOB_RECURSE ASSET_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set(ASSET_OUTPUTS)
foreach(src ${ASSET_SOURCES})
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/assets ${src})
  if(rel MATCHES "README\\.md$")
    continue()
  endif()
  get_filename_component(ext ${src} EXT)
  if(ext STREQUAL ".svg")
    string(REGEX REPLACE "\\.svg$" ".png" rel_png ${rel})
    set(out ${ASSET_OUT}/${rel_png})
    get_filename_component(out_dir ${out} DIRECTORY)
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
      COMMAND ${RSVG_CONVERT} -o ${out} ${src}
      DEPENDS ${src} COMMENT "Rasterising ${rel}" VERBATIM)
  else()
    set(out ${ASSET_OUT}/${rel})
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E copy ${src} ${out}
      DEPENDS ${src} VERBATIM)
  endif()
  list(APPEND ASSET_OUTPUTS ${out})
endforeach()
# The sound generator runs on the build machine; it is optimised whatever the build type, since
# it renders a minute of music on every change of its source.
add_executable(mandalight_soundgen ${CMAKE_SOURCE_DIR}/scripts/assetgen/sounds.cpp)
target_compile_options(mandalight_soundgen PRIVATE -O2)
set(SOUND_OUTPUTS)
foreach(sound BackgroundMusic ButtonClick UndoClick Done)
  list(APPEND SOUND_OUTPUTS ${ASSET_OUT}/Sounds/${sound}.wav)
endforeach()
add_custom_command(OUTPUT ${SOUND_OUTPUTS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ASSET_OUT}/Sounds
  COMMAND mandalight_soundgen ${ASSET_OUT}/Sounds
  DEPENDS mandalight_soundgen COMMENT "Synthesising the sounds" VERBATIM)
list(APPEND ASSET_OUTPUTS ${SOUND_OUTPUTS})
add_custom_target(assets ALL DEPENDS ${ASSET_OUTPUTS})
add_dependencies(mandalight assets)
target_compile_definitions(engine PUBLIC MANDALIGHT_BUILD_ASSET_DIR="${ASSET_OUT}")
