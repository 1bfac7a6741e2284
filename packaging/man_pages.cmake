# A manual page for each program, made by help2man from the program's own
# --help, so that the page cannot drift from what the program says. Pages go
# out gzip-compressed, as Debian installs them. Without help2man (Debian
# package help2man; scripts/setup installs it) configure says so and the
# pages are left out (the target vela_man_pages is then empty).
find_program(VELA_HELP2MAN help2man)
if(NOT VELA_HELP2MAN)
  message(NOTICE "vela: manual pages not built: help2man was not found (Debian package help2man)")
  add_custom_target(vela_man_pages)
  return()
endif()

set(VELA_MAN_DIR ${CMAKE_CURRENT_BINARY_DIR}/man)
set(VELA_MAN_PAGES)
function(vela_man_page program summary)
  set(page ${VELA_MAN_DIR}/${program}.1)
  add_custom_command(
    OUTPUT ${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VELA_MAN_DIR}
    # No display: each program answers --help before any window system starts.
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
            ${VELA_HELP2MAN} --no-info --no-discard-stderr --section=1
            --version-string=${PROJECT_VERSION} --name=${summary} --output=${page} $<TARGET_FILE:${program}>
    COMMAND gzip -9nf ${page}
    DEPENDS ${program}
    COMMENT "Writing the manual page of ${program}"
    VERBATIM)
  set(VELA_MAN_PAGES ${VELA_MAN_PAGES} ${page}.gz PARENT_SCOPE)
endfunction()

vela_man_page(vela-panel "control panel for broadcast video devices")
vela_man_page(vela-devsim "simulator of the devices the control panel drives")
vela_man_page(vela-ctl "build, search and send device command frames from the command line")

add_custom_target(vela_man_pages ALL DEPENDS ${VELA_MAN_PAGES})
install(FILES ${VELA_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
