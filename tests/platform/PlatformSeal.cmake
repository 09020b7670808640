# Fails when a source file outside src/platform/ (in src/ or tools/) includes a header of SDL,
# FreeType, zlib, the JPEG and PNG libraries, the SVG renderer or the operating system. Linking
# them privately to keld_platform keeps <SDL.h> out of the other libraries' include paths, but
# <SDL2/SDL.h> and the POSIX headers sit in the compiler's default path, so only this check
# catches them.
#   cmake -DSOURCE_DIR=<tree> -P PlatformSeal.cmake
file(GLOB_RECURSE sources ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/tools/*.cpp
     ${SOURCE_DIR}/tools/*.h)
set(breaches)
foreach(source ${sources})
  if(source MATCHES "^${SOURCE_DIR}/src/platform/")
    continue()
  endif()
  file(STRINGS ${source} lines REGEX
       "^[ \t]*#[ \t]*include[ \t]*<(SDL|SDL2/|ft2build|freetype|zlib|jpeglib|png\\.h|librsvg|cairo|unistd|fcntl|dlfcn|pthread|dirent|poll|signal|sys/)")
  foreach(line ${lines})
    file(RELATIVE_PATH name ${SOURCE_DIR} ${source})
    list(APPEND breaches "${name}: ${line}")
  endforeach()
endforeach()
if(breaches)
  list(JOIN breaches "\n  " text)
  message(FATAL_ERROR "only src/platform/ may include these headers:\n  ${text}")
endif()
