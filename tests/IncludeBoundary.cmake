# Fails when a layer reaches where it must not: the engine never includes the
# game, and the game never includes a back end (it reaches devices only through
# the device services the back ends install). The dungeon's rules stay free of
# what only draws them: the battle screens and the effects.
#   cmake -DROOT=<checkout> -P IncludeBoundary.cmake
set(rules
  "platform|#include[ \t]*[\"<]game/"
  "game|#include[ \t]*[\"<]platform/backend/"
  "game/dungeon/engine/rules|#include[ \t]*[\"<]game/dungeon/engine/hud/"
  "game/dungeon/engine/rules|#include[ \t]*[\"<]game/dungeon/engine/effects/")
set(violations "")
foreach(rule IN LISTS rules)
  string(REPLACE "|" ";" parts "${rule}")
  list(GET parts 0 folder)
  list(GET parts 1 pattern)
  file(GLOB_RECURSE sources "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" hits REGEX "${pattern}")
    foreach(hit IN LISTS hits)
      file(RELATIVE_PATH name "${ROOT}" "${source}")
      string(APPEND violations "  ${name}: ${hit}\n")
    endforeach()
  endforeach()
endforeach()
if(violations)
  message(FATAL_ERROR "includes across the layer boundary:\n${violations}")
endif()
