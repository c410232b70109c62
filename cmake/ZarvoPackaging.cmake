# The Debian packages, made by CPack from the same install rules as `cmake --install`
# (scripts/package.sh), one package per component:
#   zarvo          the programs, zarvo-new-station and the private libraries
#   zarvo-webtabs  the web tabs' browser plugin and, through it, the web engine
# An on-air machine without web tabs installs zarvo alone. Dependencies are computed
# from the installed programs and libraries (dpkg-shlibdeps), so the packages install
# with `apt install ./zarvo_*.deb`.
set(ZARVO_DEBIAN_RELEASE 1)
set(ZARVO_DEBIAN_VERSION ${PROJECT_VERSION}-${ZARVO_DEBIAN_RELEASE})

# Each package's copyright file and changelog, where Debian looks for them.
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in ${CMAKE_BINARY_DIR}/debian/changelog.Debian @ONLY)
foreach(package_component zarvo:programs zarvo-webtabs:webtabs)
  string(REPLACE ":" ";" package_component ${package_component})
  list(GET package_component 0 package)
  list(GET package_component 1 component)
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/copyright
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
  zarvo_install_compressed(${CMAKE_BINARY_DIR}/debian/changelog.Debian ${CMAKE_INSTALL_DATADIR}/doc/${package}
                           ${component})
  configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/lintian-overrides.in ${CMAKE_BINARY_DIR}/debian/${package} @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/debian/${package}
          DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides COMPONENT ${component})
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
# The development component (libaurivo's headers and link name) stays out: the
# library is private to the suite.
set(CPACK_COMPONENTS_ALL programs webtabs)
set(CPACK_PACKAGE_NAME zarvo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Zarvo")
set(CPACK_PACKAGE_CONTACT "Zarvo maintainers <team@zarvo.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${ZARVO_DEBIAN_RELEASE})
# Both packages come from one source, whose private folder is /usr/lib/zarvo.
set(CPACK_DEBIAN_PACKAGE_SOURCE zarvo)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# The suite's own libraries are found in the package itself.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/lib)

set(CPACK_DEBIAN_PROGRAMS_PACKAGE_NAME zarvo)
# The window system's plugins are loaded at run time, so no library lookup finds them:
# without them neither program opens a window, not even offscreen.
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PROGRAMS_DESCRIPTION "studio playout suite for radio stations
ZarvoPlayer plays a station on air: two players that segue at each track's
cross-over point, nine carts, catalogue browser and search, schedule-log
import, auto program, macros and played-material reports. The Cataloguer
builds the station's music catalogue, and zarvo-new-station makes a station
directory to start from. With the Aurivo audio component and the CvMixer mixer
component, menu entries, manual pages and systemd user units for an on-air
service and a nightly catalogue build.
The web tabs come in the package zarvo-webtabs.")

set(CPACK_DEBIAN_WEBTABS_PACKAGE_NAME zarvo-webtabs)
set(CPACK_DEBIAN_WEBTABS_PACKAGE_DEPENDS "zarvo (= ${ZARVO_DEBIAN_VERSION})")
set(CPACK_DEBIAN_WEBTABS_DESCRIPTION "web tabs for the ZarvoPlayer studio playout program
The five web pages of ZarvoPlayer's Internet tab, shown by a browser engine
(Qt WebEngine). ZarvoPlayer loads this plugin when it is installed; without it
the tabs say how to get them, and the player needs no web engine at all.")
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debian/drop_ldconfig_scripts.cmake)
include(CPack)
