# `make install`: the programs, the bundled data built into share/zolk, the
# manual pages and the bash completion. Included after every program's folder,
# so that it names only the programs this tree builds.

# The bundled data, built by zolkdata at build time; kept out of bin/'s
# neighbourhood so that an uninstalled planner never mistakes it for installed data.
set(ZOLK_BUILT_DATA ${CMAKE_BINARY_DIR}/bundled-data)
file(GLOB_RECURSE ZOLK_DATA_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/boston/*.txt)
add_custom_command(
  OUTPUT ${ZOLK_BUILT_DATA}/ralph.drv
  COMMAND zolkdata build ${CMAKE_SOURCE_DIR}/data/boston ${ZOLK_BUILT_DATA} > /dev/null
  DEPENDS zolkdata ${ZOLK_DATA_SOURCES}
  COMMENT "Building the bundled data")
add_custom_target(bundled_data ALL DEPENDS ${ZOLK_BUILT_DATA}/ralph.drv)

set(ZOLK_PROGRAMS planner zolkdata)
foreach(program dbmanager setup)
  if(TARGET ${program})
    list(APPEND ZOLK_PROGRAMS ${program})
  endif()
endforeach()
add_custom_target(installables DEPENDS ${ZOLK_PROGRAMS} bundled_data)

install(TARGETS ${ZOLK_PROGRAMS} RUNTIME DESTINATION bin)
install(DIRECTORY ${ZOLK_BUILT_DATA}/ DESTINATION share/zolk FILES_MATCHING PATTERN "*.drv")
file(GLOB ZOLK_MAN_PAGES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/man/*.1)
install(FILES ${ZOLK_MAN_PAGES} DESTINATION share/man/man1)
install(FILES ${CMAKE_SOURCE_DIR}/completion/planner.bash
        DESTINATION share/bash-completion/completions RENAME planner)
