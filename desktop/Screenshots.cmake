# Makes the screenshots the metadata names from the game in a fresh home of its own:
# -DGAME=.../taiko -DOUT=folder -DCHART=chart under the demo songs.
file(REMOVE_RECURSE "${OUT}")
set(home "${OUT}/home")
set(env ${CMAKE_COMMAND} -E env HOME=${home} XDG_DATA_HOME=${home}/data XDG_CONFIG_HOME=${home}/config
    SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy)
# Song select with the demo genre opened.
file(WRITE "${OUT}/open-genre.txt" "500 key Return\n")
execute_process(COMMAND ${env} "${GAME}" --headless --frames 600 --input "${OUT}/open-genre.txt"
                        --screenshot "${OUT}/song-select.png" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "song select screenshot failed with ${status}")
endif()
execute_process(COMMAND ${env} "${GAME}" --play "${home}/data/taiko/TJA/${CHART}" --auto --headless --frames 900
                        --screenshot "${OUT}/play.png" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "play screenshot failed with ${status}")
endif()
file(REMOVE_RECURSE "${home}" "${OUT}/open-genre.txt")
message(STATUS "screenshots in ${OUT}")
