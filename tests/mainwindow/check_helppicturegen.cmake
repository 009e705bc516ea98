# Runs the help picture generator twice into fresh folders and expects the same bytes in every picture
# (the same source gives the same pictures), one picture per picture file of the topic table, a picture put
# there by hand kept on the next run, and a refusal of a topic table naming a file without content.
# Arguments: -DGENERATOR=<generator> -DTOPICS=<helptopics.tsv> -DREADME=<README.md> -DWORK=<scratch folder>
file(REMOVE_RECURSE ${WORK})
foreach(run a b)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${GENERATOR} ${TOPICS} ${README}
                          ${WORK}/${run}
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "generator run ${run} failed (${rc}): ${err}")
  endif()
endforeach()

file(STRINGS ${TOPICS} rows REGEX "^[^#]")
set(expected "")
foreach(row IN LISTS rows)
  string(REPLACE "\t" ";" fields "${row}")
  list(GET fields 1 file)
  list(APPEND expected "${file}")
endforeach()
list(REMOVE_DUPLICATES expected)
file(GLOB drawn RELATIVE ${WORK}/a ${WORK}/a/*.jpg)
list(LENGTH expected n_expected)
list(LENGTH drawn n_drawn)
if(NOT n_expected EQUAL n_drawn)
  message(FATAL_ERROR "${n_drawn} pictures drawn for ${n_expected} picture files")
endif()
foreach(file IN LISTS expected)
  if(NOT EXISTS "${WORK}/a/${file}")
    message(FATAL_ERROR "no picture ${file}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK}/a/${file}" "${WORK}/b/${file}"
                  RESULT_VARIABLE differ)
  if(NOT differ EQUAL 0)
    message(FATAL_ERROR "two runs drew ${file} differently")
  endif()
endforeach()

# A picture put there by hand under a topic's name stays; the generated ones are redrawn.
file(WRITE ${WORK}/a/gain.jpg "a real picture")
execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${GENERATOR} ${TOPICS} ${README}
                        ${WORK}/a
                RESULT_VARIABLE rc ERROR_VARIABLE err)
file(READ ${WORK}/a/gain.jpg kept)
if(NOT rc EQUAL 0 OR NOT kept STREQUAL "a real picture")
  message(FATAL_ERROR "a picture put there by hand was not kept (${rc}): ${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK}/a/hex.jpg" "${WORK}/b/hex.jpg" RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "a generated picture was not redrawn the same")
endif()

file(WRITE ${WORK}/unknown.tsv "x\tno_such_topic.jpg\tNo Such Topic\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${GENERATOR} ${WORK}/unknown.tsv
                        ${README} ${WORK}/c
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "no picture content for no_such_topic.jpg")
  message(FATAL_ERROR "a topic without content was not refused (${rc}): ${err}")
endif()
file(REMOVE_RECURSE ${WORK})
