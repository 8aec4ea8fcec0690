# Cross build for 64-bit Windows with Debian's mingw-w64 toolchain (g++-mingw-w64-x86-64).
#
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
#
# Where Wine is installed it becomes the emulator through which the tests run the program.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(prefixo_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${prefixo_mingw}-gcc)
set(CMAKE_CXX_COMPILER ${prefixo_mingw}-g++)
set(CMAKE_RC_COMPILER ${prefixo_mingw}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${prefixo_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(MANDATOS_WINE NAMES wine wine64)
if(MANDATOS_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${MANDATOS_WINE})
endif()
