# The profile editor played as a person plays it: the real executable on `--scene profile` in
# screenshot mode, with mouse clicks where the thumbnails and the name field are drawn, typed
# text, arrow keys and the controller from the scripts in play/, then the last picture's texts
# (--print-screen) and the store the run left behind (store_values) read for what was saved.
#   -DSKIRMISH=exe -DSTORE_VALUES=exe -DPLAY=folder of scripts -DWORK=dir
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/run_skirmish.cmake)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

# Plays `script` on the profile screen over the store in `store` and checks what it shows.
function(play_profile store script frames)
  run_skirmish(out --screenshot "${WORK}/${script}.png" --frames ${frames} --size 640x360
               --scene profile --data-dir "${WORK}/${store}" --input "${PLAY}/${script}.txt"
               --print-screen)
  file(WRITE "${WORK}/${script}.out" "${out}")
  foreach(expected IN LISTS ARGN)
    if(NOT out MATCHES "${expected}")
      message(FATAL_ERROR "after ${script}, the picture does not show '${expected}':\n${out}")
    endif()
  endforeach()
  # Every script ends with the editor closed, by SAVE or by Back.
  if(out MATCHES "button \"SAVE\"")
    message(FATAL_ERROR "after ${script}, the editor is still open:\n${out}")
  endif()
endfunction()

function(expect_store store)
  execute_process(COMMAND "${STORE_VALUES}" "${WORK}/${store}" RESULT_VARIABLE status
                  OUTPUT_VARIABLE values ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "store_values ${store} failed: ${err}")
  endif()
  foreach(line IN LISTS ARGN)
    if(NOT values MATCHES "(^|\n)${line}\n")
      message(FATAL_ERROR "the store ${store} does not hold ${line}; it holds:\n${values}")
    endif()
  endforeach()
endfunction()

# Mouse, typing, arrows, Enter, the d-pad and A, then SAVE: the card shows the new name.
play_profile(saved profile_save 80 "button \"Ana Lívia\"")
expect_store(saved playerAvatar=3 playerBorder=2 playerFlag=3 "playerName=\"Ana Lívia\"")
# Another avatar and more name, then B: nothing of it is stored and the card still shows the
# saved profile.
play_profile(saved profile_cancel 40 "button \"Ana Lívia\"")
expect_store(saved playerAvatar=3 playerBorder=2 playerFlag=3 "playerName=\"Ana Lívia\"")
# A name typed past the store's bound keeps 48 bytes, cut between characters: the card's
# generated name and 19 of the 30 letters typed.
play_profile(long profile_long_name 40)
expect_store(long "playerName=\"Player[0-9]*ééééééééééééééééééé\"")
