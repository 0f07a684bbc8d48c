# The spoken lines: tools/make-voice-lines speaks every assets/voice/*.json into
# <build>/sounds/voice/<name>.wav with espeak-ng and sox (both installed by scripts/setup;
# the step fails naming it when either is missing). It runs again when a json file or the
# script changes. The announcer's library depends on it, so every program that links it
# is built with its voice lines in place. Included after every target exists.
set(RAVELIN_SOUND_DIR ${CMAKE_BINARY_DIR}/sounds)  # engine::sound_root() of this build
set(voice_dir ${RAVELIN_SOUND_DIR}/voice)
set(voice_script ${PROJECT_SOURCE_DIR}/tools/make-voice-lines)
set(voice_stamp ${voice_dir}/voice_lines.stamp)
file(GLOB voice_json CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/voice/*.json)

# Debian's python3 first: the script needs nothing beyond its standard library.
find_program(RAVELIN_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH)
find_program(RAVELIN_PYTHON3 python3)
if(NOT RAVELIN_PYTHON3)
  message(FATAL_ERROR "python3 is needed to make the voice lines")
endif()

# Each sound is a declared output, so a deleted one is made again. A file that does not
# parse here is left to the script, which says what is wrong when it runs.
set(voice_outputs)
foreach(json ${voice_json})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${json})
  file(READ ${json} text)
  string(JSON count ERROR_VARIABLE error LENGTH "${text}" lines)
  if(error OR count EQUAL 0)
    continue()
  endif()
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON name ERROR_VARIABLE error GET "${text}" lines ${i} name)
    if(NOT error AND name MATCHES "^[a-z0-9_]+$")
      list(APPEND voice_outputs ${voice_dir}/${name}.wav)
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES voice_outputs)

add_custom_command(
  OUTPUT ${voice_stamp} ${voice_outputs}
  COMMAND ${RAVELIN_PYTHON3} ${voice_script} --assets ${PROJECT_SOURCE_DIR}/assets/voice --out ${voice_dir}
          --stamp ${voice_stamp}
  DEPENDS ${voice_json} ${voice_script}
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  COMMENT "Speaking the voice lines into ${voice_dir}"
  VERBATIM)
add_custom_target(voice_lines ALL DEPENDS ${voice_stamp} ${voice_outputs})

add_dependencies(ravelin_hud voice_lines)
