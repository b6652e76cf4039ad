set(CMAKE_C_COMPILER ${MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${MINGW_TRIPLE}-windres)
set(CMAKE_ASM_NASM_COMPILER nasm)

# Static libpng and libjpeg-turbo built by scripts/setup, kept outside the
# clone where scripts/cache-env says.
if(DEFINED ENV{VELMORA_CACHE})
  set(ACS_DEPS_PREFIX "$ENV{VELMORA_CACHE}/deps/${MINGW_TRIPLE}")
else()
  set(ACS_DEPS_PREFIX "$ENV{HOME}/.cache/velmora/deps/${MINGW_TRIPLE}")
endif()
set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLE} ${ACS_DEPS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Without this the zlib import library is found and programs need zlib1.dll.
set(ZLIB_LIBRARY /usr/${MINGW_TRIPLE}/lib/libz.a CACHE FILEPATH "static zlib")
set(ZLIB_INCLUDE_DIR /usr/${MINGW_TRIPLE}/include CACHE PATH "zlib headers")
