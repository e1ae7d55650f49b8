# System libraries, wrapped as targets whose headers are treated as system headers
# so that their warnings never fail our build.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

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
dice_pkg_target(epoxy epoxy)
dice_pkg_target(egl egl)
dice_pkg_target(freetype freetype2)
dice_pkg_target(crypto libcrypto)
dice_pkg_target(sqlite3 sqlite3)
dice_pkg_target(curl libcurl)
dice_pkg_target(v4l2 libv4l2)
dice_pkg_target(pcre2 libpcre2-8)

add_library(dep::stb INTERFACE IMPORTED GLOBAL)
target_include_directories(dep::stb SYSTEM INTERFACE /usr/include/stb)
# Debian's libstb already holds the implementations: nobody defines STB_*_IMPLEMENTATION.
target_link_libraries(dep::stb INTERFACE stb)

find_package(nlohmann_json 3 REQUIRED)
add_library(dep::json INTERFACE IMPORTED GLOBAL)
target_link_libraries(dep::json INTERFACE nlohmann_json::nlohmann_json)

if(DICE_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(DICE_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
