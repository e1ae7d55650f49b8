# The browser build (emscripten), configured by scripts/web. The program is the same; the
# platform layer takes its web/ siblings, and these settings hold for every target.
set(DICE_WEB_ASSET_DIR "" CACHE PATH "The baked asset tree that the page carries")

# Failures are exceptions (the persistence code relies on them), so catching is on. The
# emscripten release's binaryen finalizer is missing from npm's binaryen: every link uses
# BigInt instead of legalising 64-bit values.
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sWASM_BIGINT)
