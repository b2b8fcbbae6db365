# Runs moviepack as an author would. MODE round_trip: pack SOURCE twice, check the movie, expect equal bytes.
# MODE broken: check a zip whose stage width is 0, a folder that fails to pack, and a movie whose pictures and
# sounds cannot be decoded; each must fail with the reason.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(run expect_ok pattern)
  execute_process(COMMAND ${MOVIEPACK} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(expect_ok AND NOT rc EQUAL 0)
    message(FATAL_ERROR "moviepack ${ARGN} failed (${rc}): ${out}${err}")
  endif()
  if(NOT expect_ok AND rc EQUAL 0)
    message(FATAL_ERROR "moviepack ${ARGN} should have failed: ${out}${err}")
  endif()
  if(NOT "${out}${err}" MATCHES "${pattern}")
    message(FATAL_ERROR "moviepack ${ARGN} printed '${out}${err}', expected '${pattern}'")
  endif()
endfunction()

if(MODE STREQUAL "round_trip")
  run(TRUE "^$" ${SOURCE} ${WORK}/page.movie)
  run(TRUE "^$" ${SOURCE} ${WORK}/again.movie)
  run(TRUE "^ok: stage 800x600 at 24 fps, 2 frames, 7 symbols" check ${WORK}/page.movie)
  file(SHA256 ${WORK}/page.movie first)
  file(SHA256 ${WORK}/again.movie second)
  if(NOT first STREQUAL second)
    message(FATAL_ERROR "packing the same folder twice gave different bytes")
  endif()
elseif(MODE STREQUAL "broken")
  file(WRITE ${WORK}/src/movie.json [[{"format": 1, "width": 0, "height": 600, "timeline": {}}]])
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${WORK}/broken.movie --format=zip movie.json
                  WORKING_DIRECTORY ${WORK}/src RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cannot make the broken movie")
  endif()
  run(FALSE "broken.movie: stage width must be greater than 0" check ${WORK}/broken.movie)
  run(FALSE "movie.json: the movie is not a valid zip archive" check ${WORK}/src/movie.json)
  run(FALSE "stage width must be greater than 0" ${WORK}/src ${WORK}/out.movie)
  if(EXISTS ${WORK}/out.movie)
    message(FATAL_ERROR "a failed pack left ${WORK}/out.movie behind")
  endif()
  run(FALSE "usage: moviepack" check)

  # Pictures and sounds that pack but would never show or sound (a picture larger than a movie may hold
  # decoded, one whose header promises pixels that never come, a sound of a header alone) beside one that
  # decodes: the check names each one.
  run(TRUE "^$" ${CMAKE_CURRENT_LIST_DIR}/undecodable ${WORK}/assets.movie)
  set(at "[^\n]*assets.movie: library symbol")
  run(FALSE "^${at} 'huge': picture 'huge.png' is 8192x8192 pixels, more than a movie may hold decoded \\(128 MiB\\)\n${at} 'pic': picture 'pic.png' cannot be decoded\n${at} 'snd': sound 'snd.wav' cannot be decoded: it is not a WAV, OGG, FLAC or MP3 sound the decoder can read\n$"
      check ${WORK}/assets.movie)
else()
  message(FATAL_ERROR "unknown MODE ${MODE}")
endif()
