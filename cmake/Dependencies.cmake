# System libraries, wrapped as targets whose headers are treated as system headers
# so that their warnings never fail our build.
# The browser build (emscripten) finds its wasm builds of the same libraries through the
# pkg-config files that scripts/web installs; libcurl, V4L2, EGL and epoxy have browser
# siblings in engine/ and are looked for only on the desktop.
if(EMSCRIPTEN)
  set(DICE_PLATFORM web)
  # The toolchain points pkg-config at its own sysroot; the wasm libraries are beside it.
  set(DICE_WEB_PREFIX "" CACHE PATH "Where scripts/web installed the wasm builds of the dependencies")
  set(ENV{PKG_CONFIG_PATH} "${DICE_WEB_PREFIX}/lib/pkgconfig")
else()
  set(DICE_PLATFORM desktop)
endif()

find_package(PkgConfig REQUIRED)
if(NOT EMSCRIPTEN)
  find_package(Threads REQUIRED)
endif()

function(dice_pkg_target name)
  pkg_check_modules(${name} QUIET IMPORTED_TARGET ${ARGN})
  if(${name}_FOUND)
    add_library(dep::${name} INTERFACE IMPORTED GLOBAL)
    target_link_libraries(dep::${name} INTERFACE PkgConfig::${name})
    get_target_property(dirs PkgConfig::${name} INTERFACE_INCLUDE_DIRECTORIES)
    if(dirs)
      set_target_properties(PkgConfig::${name} PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${dirs}")
    endif()
  endif()
endfunction()

dice_pkg_target(sdl2 sdl2)
dice_pkg_target(sdl2_mixer SDL2_mixer)
dice_pkg_target(bullet bullet)
dice_pkg_target(freetype freetype2)
dice_pkg_target(crypto libcrypto)
dice_pkg_target(sqlite3 sqlite3)
if(NOT EMSCRIPTEN)
  dice_pkg_target(epoxy epoxy)
  dice_pkg_target(egl egl)
  dice_pkg_target(curl libcurl)
  dice_pkg_target(v4l2 libv4l2)
  dice_pkg_target(v4lconvert libv4lconvert)
  dice_pkg_target(pcre2 libpcre2-8)
endif()

# dice_require_dep(NAME PACKAGE): a configure error naming the Debian package when a library
# that this platform's sources use is missing.
function(dice_require_dep name package)
  if(NOT TARGET dep::${name})
    message(FATAL_ERROR "${name} is needed by the ${DICE_PLATFORM} build: install ${package} (scripts/setup does)")
  endif()
endfunction()

add_library(dep::stb INTERFACE IMPORTED GLOBAL)
add_library(dep::json INTERFACE IMPORTED GLOBAL)
if(EMSCRIPTEN)
  # scripts/web puts the stb headers and their implementations, and the JSON headers, in its prefix.
  target_include_directories(dep::stb SYSTEM INTERFACE ${DICE_WEB_PREFIX}/include/stb)
  target_link_libraries(dep::stb INTERFACE ${DICE_WEB_PREFIX}/lib/libstb.a)
  target_include_directories(dep::json SYSTEM INTERFACE ${DICE_WEB_PREFIX}/include)
else()
  target_include_directories(dep::stb SYSTEM INTERFACE /usr/include/stb)
  # Debian's libstb already holds the implementations: nobody defines STB_*_IMPLEMENTATION.
  target_link_libraries(dep::stb INTERFACE stb)
  find_package(nlohmann_json 3 REQUIRED)
  target_link_libraries(dep::json INTERFACE nlohmann_json::nlohmann_json)
endif()

if(DICE_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(DICE_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
