# The Debian package, made by CPack from the same install rules as `cmake --install`
# (scripts/package.sh). Its dependencies are computed from the installed programs and
# libraries (dpkg-shlibdeps), so it installs with `apt install ./zarvo_*.deb`.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zarvo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Zarvo")
set(CPACK_PACKAGE_CONTACT "Zarvo maintainers <maintainers@zarvo.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Studio playout suite for radio stations")
set(CPACK_PACKAGE_DESCRIPTION
  "ZarvoPlayer plays a station on air: two players that segue at each track's cross-over \
point, nine carts, catalogue browser and search, schedule-log import, auto program, macros \
and played-material reports. The Cataloguer builds the station's music catalogue. The \
package holds both programs, the Aurivo audio component (libaurivo, with its headers), \
the CvMixer mixer component, menu entries, manual pages and systemd user units for an \
on-air service and a nightly catalogue build.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# The suite's own libraries are found beside the programs, in the package itself.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/lib)
# libaurivo is for other programs too: its shlibs entry and the ldconfig trigger.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
include(CPack)
