# Walks the window's scene chain as a player does, with the real executable in screenshot mode:
# one script of clicks and keys (tests/cli/play/walk_chain.txt), played to a series of frames,
# and at each the screen the player must be looking at (--print-screen). Then the level grid and
# its loading screen read from prepared stores, good and bad, and a damaged menu asset.
#   cmake -DSKIRMISH=exe -DPICTURE=region_check -DSTORE_SET=store_set -DSOURCE=repo -DWORK=dir
#         -P walk_chain.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(walk "${SOURCE}/tests/cli/play/walk_chain.txt")

# Runs skirmish into a picture named `name` and leaves its --print-screen in `out` and its
# stderr in `err`; a run that fails, or that stops on a script line, fails the test.
function(shoot name)
  cmake_parse_arguments(RUN "" "FRAMES;STORE" "ARGS" ${ARGN})
  if(NOT RUN_STORE)
    set(RUN_STORE "${WORK}/${name}-store")
    file(MAKE_DIRECTORY "${RUN_STORE}")
  endif()
  # Without ads: the interstitials on the way (the pause panel's) have tests of their own.
  execute_process(COMMAND "${SKIRMISH}" --screenshot "${WORK}/${name}.png" --frames ${RUN_FRAMES}
                          --size 640x360 --data-dir "${RUN_STORE}" --print-screen --ads off
                          ${RUN_ARGS}
                  RESULT_VARIABLE status OUTPUT_VARIABLE o ERROR_VARIABLE e)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${name}: skirmish exited with ${status}:\n${o}\n${e}")
  endif()
  if(e MATCHES "no button labelled")
    message(FATAL_ERROR "${name}: the script clicked what was not there:\n${e}")
  endif()
  set(out "${o}" PARENT_SCOPE)
  set(err "${e}" PARENT_SCOPE)
endfunction()

function(expect name text)
  foreach(wanted IN LISTS ARGN)
    if(NOT text MATCHES "${wanted}")
      message(FATAL_ERROR "${name}: the screen does not show '${wanted}'; it shows:\n${text}")
    endif()
  endforeach()
endfunction()

function(reject name text)
  foreach(unwanted IN LISTS ARGN)
    if(text MATCHES "${unwanted}")
      message(FATAL_ERROR "${name}: the screen shows '${unwanted}':\n${text}")
    endif()
  endforeach()
endfunction()

# A part of the picture (fractions from the top left) that must be lit (a gold star) or dark.
function(region name rule x0 y0 x1 y1)
  execute_process(COMMAND "${PICTURE}" "${WORK}/${name}.png" ${x0} ${y0} ${x1} ${y1} ${rule}
                  RESULT_VARIABLE status OUTPUT_VARIABLE o ERROR_VARIABLE e)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${name}: ${o}${e}")
  endif()
endfunction()

# The walk, stage by stage: (name, frame, what must show, what must not).
set(stages
  "splash|30|text \"SKIRMISH\"|button"
  "menu|90|button \"PLAY\",text \"LEVEL\",text \"Recruit\"|button \"CAMPAIGN\""
  "modes|125|button \"CAMPAIGN\",button \"ZOMBIE\",button \"MULTIPLAYER\",button \"BACK\"|button \"PLAY\""
  "maps|160|text \"CAMPAIGN: SELECT MAP\",button \"DEPOT\",text \"0%\"|button \"QUARRY\""
  "levels|200|text \"CAMPAIGN: DEPOT - SELECT LEVEL\",button \"1\",button \"50\",button \"PLAY\"|MISSION"
  "locked|215|text \"LEVEL 2 IS LOCKED: CLEAR LEVEL 1 FIRST\"|MISSION"
  "character|245|button \"CONTINUE\",button \"Rookie\"|MISSION"
  "loadout|275|button \"CONTINUE\",text \"SELECTED\"|MISSION"
  "loading|320|text \"DEPOT\",text \"MISSION 1\"|MISSION 2"
  "match|1350|view through \"PlayerCamera\"|MISSION 1"
  "paused|1365|text \"PAUSED\",button \"MENU\"|SELECT MODE"
  "back_at_menu|1425|button \"PLAY\",button \"SETTINGS\"|PAUSED"
  "back_at_modes|1465|button \"TEAM DEATHMATCH\",button \"DOMINATION\",button \"BACK\"|PAUSED"
  "lobby|1630|text \"FINDING PLAYERS\",text \"0[0-9]\"|button"
  "lobby_full|2050|text \"VS\",text \"YOUR TEAM\",text \"ENEMY\"|button"
  "mp_match|2750|view through \"MpIntroCamera\",TEAM DEATHMATCH|FINDING PLAYERS")
foreach(stage IN LISTS stages)
  string(REPLACE "|" ";" fields "${stage}")
  list(GET fields 0 name)
  list(GET fields 1 frames)
  list(GET fields 2 wanted)
  list(GET fields 3 unwanted)
  string(REPLACE "," ";" wanted "${wanted}")
  shoot(${name} FRAMES ${frames} ARGS --input "${walk}")
  expect(${name} "${out}" ${wanted})
  reject(${name} "${out}" ${unwanted})
  if(name STREQUAL "lobby_full")
    # Nine bots of the shipped names, none twice, beside the player.
    file(READ "${SOURCE}/assets/bot_names.json" names)
    string(JSON count LENGTH "${names}" "_names")
    set(found 0)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      string(JSON bot GET "${names}" "_names" ${i})
      string(REGEX MATCHALL "text \"${bot}\"\n" hits "${out}")
      list(LENGTH hits n)
      if(n GREATER 1)
        message(FATAL_ERROR "lobby_full: ${bot} is shown ${n} times:\n${out}")
      endif()
      math(EXPR found "${found} + ${n}")
    endforeach()
    if(NOT found EQUAL 9)
      message(FATAL_ERROR "lobby_full: ${found} bot names on screen, not nine:\n${out}")
    endif()
  endif()
  message(STATUS "${name} (frame ${frames}): as it should be")
endforeach()

# A player who has cleared 12 levels of map 0 with 3, 2 and 1 stars on the first three: the map
# shows 24% and opens the next map, the grid opens levels 1 to 13 with those stars, and PLAY
# goes to level 13.
set(store "${WORK}/progress-store")
file(MAKE_DIRECTORY "${store}")
execute_process(COMMAND "${STORE_SET}" "${store}" uLevels0=12 uStars00=3 uStars01=2 uStars02=1
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "store_set failed")
endif()
file(WRITE "${WORK}/maps.txt" "100 click \"PLAY\"\n+30 click \"CAMPAIGN\"\n")
shoot(progress_maps FRAMES 160 STORE "${store}" ARGS --input "${WORK}/maps.txt")
expect(progress_maps "${out}" "text \"24%\"" "button \"QUARRY\"")
shoot(progress_grid FRAMES 60 STORE "${store}" ARGS --scene levels)
# Tiles are 48x42 points from (53, 61), every 54 across; the stars sit along a tile's bottom,
# 12 points apart. A fraction of the picture's width or height, as picture_region takes it.
function(fraction points size out_var)
  math(EXPR f "${points} * 10000 / ${size}")
  string(LENGTH "${f}" digits)
  while(digits LESS 4)
    set(f "0${f}")
    string(LENGTH "${f}" digits)
  endwhile()
  set(${out_var} "0.${f}" PARENT_SCOPE)
endfunction()
fraction(92 360 top)
fraction(100 360 bottom)
foreach(check IN ITEMS "0;0;lit" "0;2;lit" "1;1;lit" "1;2;dark" "2;0;lit" "2;1;dark" "3;0;dark")
  list(GET check 0 tile)
  list(GET check 1 star)
  list(GET check 2 rule)
  math(EXPR x0 "53 + 54 * ${tile} + 10 + 12 * ${star}")
  math(EXPR x1 "${x0} + 6")
  fraction(${x0} 640 left)
  fraction(${x1} 640 right)
  region(progress_grid ${rule} ${left} ${top} ${right} ${bottom})
endforeach()
# PLAY, then CONTINUE on the character and the weapon screens, to the mission's loading screen.
file(WRITE "${WORK}/play.txt"
     "40 click \"PLAY\"\n+30 click \"CONTINUE\"\n+30 click \"CONTINUE\"\n")
shoot(progress_play FRAMES 160 STORE "${store}" ARGS --scene levels --input "${WORK}/play.txt")
expect(progress_play "${out}" "text \"MISSION 13\"")

# A store out of range everywhere: the screens stay usable and say what they put right.
set(bad "${WORK}/bad-store")
file(MAKE_DIRECTORY "${bad}")
execute_process(COMMAND "${STORE_SET}" "${bad}" uLevels0=-5 uStars00=-3 uStars01=7
                        ZombieLevels=2000000000 RESULT_VARIABLE status)
shoot(bad_grid FRAMES 60 STORE "${bad}" ARGS --scene levels)
expect(bad_grid "${out}" "button \"1\"" "button \"50\"")
expect(bad_grid "${err}" "\"uLevels0\" holds -5, outside 0..50; shown as 0"
       "\"uStars00\" holds -3, outside 0..3; shown as 0" "\"uStars01\" holds 7, outside 0..3; shown as 3")
shoot(bad_zombie FRAMES 160 STORE "${bad}" ARGS --scene levels --mode zombie --input "${WORK}/play.txt")
expect(bad_zombie "${out}" "text \"ZOMBIE LEVEL 50\"" "Kill 100 Zombies")
expect(bad_zombie "${err}" "\"ZombieLevels\" holds 2000000000, outside 0..50; shown as 50")

# A damaged menu asset stops the screen that needs it at load, naming the file and the field.
file(MAKE_DIRECTORY "${WORK}/assets")
file(GLOB shipped "${SOURCE}/assets/*")
foreach(entry IN LISTS shipped)
  get_filename_component(leaf "${entry}" NAME)
  if(NOT leaf STREQUAL "menus.json")
    file(CREATE_LINK "${entry}" "${WORK}/assets/${leaf}" SYMBOLIC)
  endif()
endforeach()
file(READ "${SOURCE}/assets/menus.json" menus)
string(REPLACE "\"levelsToUnlock\": 10" "\"levelsToUnlock\": \"ten\"" menus "${menus}")
file(WRITE "${WORK}/assets/menus.json" "${menus}")
set(ENV{SKIRMISH_ASSETS} "${WORK}/assets")
execute_process(COMMAND "${SKIRMISH}" --screenshot "${WORK}/damaged.png" --frames 30 --size 160x90
                        --scene levels RESULT_VARIABLE status OUTPUT_VARIABLE o ERROR_VARIABLE e)
if(NOT status EQUAL 2 OR NOT e MATCHES "menus.json" OR NOT e MATCHES "levelsToUnlock")
  message(FATAL_ERROR "a damaged menus.json: exit ${status}, and not named with its field:\n${e}")
endif()
message(STATUS "the chain walks, the grid reads its store, and a damaged menu asset is refused")
