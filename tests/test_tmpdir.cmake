# The tests' temporary folder: MODE=prepare empties it, MODE=check fails and
# names what is left in it.
if(MODE STREQUAL "prepare")
  file(REMOVE_RECURSE "${DIR}")
  file(MAKE_DIRECTORY "${DIR}")
elseif(MODE STREQUAL "check")
  file(GLOB left RELATIVE "${DIR}" "${DIR}/*")
  if(left)
    list(JOIN left "\n  " names)
    message(FATAL_ERROR "tests left these behind in ${DIR}:\n  ${names}")
  endif()
endif()
