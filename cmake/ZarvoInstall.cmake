# zarvo_install_program(<target> [DESKTOP <entry>] [ICON <svg>] [MANPAGE <page.1.in>] [UNITS <unit.in>...])
# Installs a program with what makes it at home on a Linux desktop and under the
# service manager: its menu entry and icon, its manual page and its systemd user
# units (installed, never enabled: a station engineer enables them per station).
function(zarvo_install_program target)
  cmake_parse_arguments(ARG "" "DESKTOP;ICON;MANPAGE" "UNITS" ${ARGN})
  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  if(ARG_DESKTOP)
    install(FILES ${ARG_DESKTOP} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  endif()
  if(ARG_ICON)
    install(FILES ${ARG_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  endif()
  if(ARG_MANPAGE)
    get_filename_component(page ${ARG_MANPAGE} NAME_WLE)
    configure_file(${ARG_MANPAGE} ${CMAKE_CURRENT_BINARY_DIR}/${page} @ONLY)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endif()
  foreach(unit ${ARG_UNITS})
    get_filename_component(name ${unit} NAME_WLE)
    # A unit names the program by its installed path, which is known only while
    # installing: a package installs to /usr, a plain install to its own prefix. Each
    # install writes its own copy, so two at once do not mix their paths.
    install(CODE "
      string(MD5 zarvo_install_tag \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
      set(ZARVO_BINDIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
      set(zarvo_unit \"${CMAKE_CURRENT_BINARY_DIR}/units/\${zarvo_install_tag}/${name}\")
      configure_file(\"${unit}\" \"\${zarvo_unit}\" @ONLY)
      file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/lib/systemd/user\" TYPE FILE FILES \"\${zarvo_unit}\")
    ")
  endforeach()
endfunction()

# zarvo_install_library(<target>): a shared library the programs load, in lib/ beside them.
function(zarvo_install_library target)
  install(TARGETS ${target} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} NAMELINK_SKIP)
endfunction()
