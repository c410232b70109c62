# Install rules, shared by `cmake --install` and the Debian packages (CPack, one
# package per component):
#   programs     the programs, their private libraries, menu entries, manual pages
#                and units (package zarvo)
#   webtabs      the web tabs' browser plugin (package zarvo-webtabs)
#   development  libaurivo's headers, pkg-config file and link name: a plain install
#                has them, the packages do not (the library is private to the suite)

# The suite's own shared libraries and plugins are private: they live in lib/zarvo/,
# out of the system's library path, and the programs find them through RUNPATH.
set(ZARVO_PRIVATE_LIBDIR lib/zarvo)

# zarvo_install_compressed(<file> <destination> <component>)
# Installs <file>.gz, compressed while installing (gzip -9n: the same bytes on every
# build), as man reads manual pages and as Debian wants them and its changelogs.
function(zarvo_install_compressed file destination component)
  install(CODE "execute_process(COMMAND gzip -9n -c \"${file}\" OUTPUT_FILE \"${file}.gz\"
                                RESULT_VARIABLE zarvo_gzip)
                if(NOT zarvo_gzip EQUAL 0)
                  message(FATAL_ERROR \"gzip ${file}: \${zarvo_gzip}\")
                endif()" COMPONENT ${component})
  install(FILES ${file}.gz DESTINATION ${destination} COMPONENT ${component})
endfunction()

# zarvo_install_manpage(<page.1.in> [COMPONENT <component>]): the page filled in with
# the version, installed compressed.
function(zarvo_install_manpage page_in)
  cmake_parse_arguments(ARG "" "COMPONENT" "" ${ARGN})
  if(NOT ARG_COMPONENT)
    set(ARG_COMPONENT programs)
  endif()
  get_filename_component(page ${page_in} NAME_WLE)
  configure_file(${page_in} ${CMAKE_CURRENT_BINARY_DIR}/${page} @ONLY)
  zarvo_install_compressed(${CMAKE_CURRENT_BINARY_DIR}/${page} ${CMAKE_INSTALL_MANDIR}/man1 ${ARG_COMPONENT})
endfunction()

# zarvo_install_program(<target> [DESKTOP <entry>] [ICON <svg>] [MANPAGE <page.1.in>] [UNITS <unit.in>...])
# Installs a program with what makes it at home on a Linux desktop and under the
# service manager: its menu entry and icon, its manual page and its systemd user
# units (installed, never enabled: a station engineer enables them per station).
function(zarvo_install_program target)
  cmake_parse_arguments(ARG "" "DESKTOP;ICON;MANPAGE" "UNITS" ${ARGN})
  set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN/../${ZARVO_PRIVATE_LIBDIR}")
  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT programs)
  if(ARG_DESKTOP)
    install(FILES ${ARG_DESKTOP} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT programs)
  endif()
  if(ARG_ICON)
    install(FILES ${ARG_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT programs)
  endif()
  if(ARG_MANPAGE)
    zarvo_install_manpage(${ARG_MANPAGE} COMPONENT programs)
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
    " COMPONENT programs)
  endforeach()
endfunction()

# zarvo_install_library(<target>): a shared library the programs load, in the private
# folder; it finds the suite's other libraries beside itself.
function(zarvo_install_library target)
  set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN")
  install(TARGETS ${target} LIBRARY DESTINATION ${ZARVO_PRIVATE_LIBDIR} NAMELINK_SKIP COMPONENT programs)
endfunction()
