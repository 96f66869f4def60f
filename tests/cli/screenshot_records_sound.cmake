# A screenshot run through SDL's disk audio driver leaves the match's sound in a file: as long
# as the frames it ran (it keeps to the real clock while recording), and not silence (the match
# music plays from the first frame).
#   cmake -DSKIRMISH=... -DWORK=... -P screenshot_records_sound.cmake
include(${CMAKE_CURRENT_LIST_DIR}/run_skirmish.cmake)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(ENV{SDL_AUDIODRIVER} disk)
set(ENV{SDL_DISKAUDIOFILE} "${WORK}/match.raw")
run_skirmish(out --screenshot "${WORK}/shot.png" --frames 120 --size 320x180 --mode tdm
             --data-dir "${WORK}")
file(SIZE "${WORK}/match.raw" bytes)
# 120 frames are 2 s: 44100 stereo frames of 32-bit floats a second.
math(EXPR least "44100 * 8 * 18 / 10")
if(bytes LESS least)
  message(FATAL_ERROR "the recording holds ${bytes} bytes, less than 1.8 s of sound")
endif()
file(READ "${WORK}/match.raw" middle OFFSET 352800 LIMIT 8192 HEX)
if(middle MATCHES "^0*$")
  message(FATAL_ERROR "the recording is silent a second in")
endif()
file(REMOVE_RECURSE "${WORK}")
