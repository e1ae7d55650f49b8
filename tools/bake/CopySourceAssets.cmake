# cmake -DSOURCE=dir -DDESTINATION=dir -P CopySourceAssets.cmake
# Copies the hand-made asset folder into the baked tree; a missing folder copies nothing.
if(EXISTS "${SOURCE}")
  file(COPY "${SOURCE}/" DESTINATION "${DESTINATION}")
endif()
