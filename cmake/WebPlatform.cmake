# The browser build (emscripten), configured by scripts/web. The program is the same; the
# platform layer takes its web/ siblings, and these settings hold for every target.
set(DICE_WEB_ASSET_DIR "" CACHE PATH "The baked asset tree that the page carries")

# Failures are exceptions (the persistence code relies on them), so catching is on. The
# emscripten release's binaryen finalizer is missing from npm's binaryen: every link uses
# BigInt instead of legalising 64-bit values.
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sWASM_BIGINT)

# What the program's file system holds in the page: the baked assets, the deployment
# settings and the fonts, at the paths the desktop finds them.
set(DICE_WEB_DATA_OPTIONS
  "--preload-file=${DICE_WEB_ASSET_DIR}@/assets"
  # The scenario scene's pictures and sounds (2.8 MB gzip) are a package of their own that
  # the page loads only for that scene (scripts/web makes it).
  "--exclude-file=*/Story/*"
  "--exclude-file=*/StoryTest/*"
  "--preload-file=${CMAKE_SOURCE_DIR}/config@/config"
  "--preload-file=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
# The Japanese face, cut down to the glyphs of the program's texts by scripts/web.
if(DICE_WEB_JAPANESE_FONT)
  list(APPEND DICE_WEB_DATA_OPTIONS
       "--preload-file=${DICE_WEB_JAPANESE_FONT}@/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf")
endif()
