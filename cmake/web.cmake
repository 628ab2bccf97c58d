# The browser build (emcmake cmake ... -DYUME_WEB_LIBRARIES=<prefix>): the libraries
# scripts/web/build-libraries made from Debian's sources stand in for the ones pkg-config finds on
# the desktop, under the same target names, so each folder's CMakeLists links as it always has.
# They are passed as archive paths: naming them as -l flags would switch on emscripten's own
# copies, which it would try to download.
set(YUME_WEB_LIBRARIES "${PROJECT_BINARY_DIR}/../web-libs/prefix" CACHE PATH
    "The prefix scripts/web/build-libraries installed SDL2, SDL2_image, SDL2_ttf, SDL2_mixer and FreeType into")
set(YUME_HOST_ZUK "" CACHE FILEPATH "A zuk built for this machine, which packs the page's pictures and sounds")

function(yume_web_library target)
  set(archives)
  foreach(name IN LISTS ARGN)
    set(archive ${YUME_WEB_LIBRARIES}/lib/lib${name}.a)
    if(NOT EXISTS ${archive})
      message(FATAL_ERROR "${archive} is missing: run scripts/web/build-libraries first")
    endif()
    list(APPEND archives ${archive})
  endforeach()
  add_library(${target} INTERFACE IMPORTED)
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${YUME_WEB_LIBRARIES}/include;${YUME_WEB_LIBRARIES}/include/SDL2;${YUME_WEB_LIBRARIES}/include/freetype2"
    INTERFACE_LINK_LIBRARIES "${archives}")
endfunction()

yume_web_library(PkgConfig::SDL2 SDL2_ttf SDL2_image SDL2)
yume_web_library(PkgConfig::MIXER SDL2_mixer)
yume_web_library(PkgConfig::FREETYPE freetype)
