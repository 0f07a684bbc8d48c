# Project-wide compile settings, applied through the interface target ravelin_options.
add_library(ravelin_options INTERFACE)
target_compile_options(ravelin_options INTERFACE -Wall -Wextra -Wpedantic)
target_include_directories(ravelin_options INTERFACE ${PROJECT_SOURCE_DIR})
if(RAVELIN_WERROR)
  target_compile_options(ravelin_options INTERFACE -Werror)
endif()
if(RAVELIN_SANITIZE)
  target_compile_options(ravelin_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(ravelin_options INTERFACE -fsanitize=address,undefined)
endif()

# ravelin_module(NAME SOURCES... [DEPS ...]): one static library per engine module or game folder.
function(ravelin_module name)
  cmake_parse_arguments(M "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${M_SOURCES})
  target_link_libraries(${name} PUBLIC ravelin_options ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS})
endfunction()
