# Run by CPack after it has made the packages (CPACK_POST_BUILD_SCRIPTS).
# CPack's DEB generator adds postinst and postrm scripts that run ldconfig to any
# package holding a shared object under /usr/lib, private folders included. The
# suite's libraries and plugin live in /usr/lib/zarvo, outside the linker's search
# path, and are found through RUNPATH: ldconfig has nothing to do for them, so each
# package is made again without the two scripts.
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  if(NOT deb MATCHES "\\.deb$")
    continue()
  endif()
  set(tree "${deb}.tree")
  file(REMOVE_RECURSE "${tree}")
  execute_process(COMMAND dpkg-deb -R "${deb}" "${tree}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "dpkg-deb -R ${deb}: ${status}")
  endif()
  file(REMOVE "${tree}/DEBIAN/postinst" "${tree}/DEBIAN/postrm")
  set(compression gzip)
  if(CPACK_DEBIAN_COMPRESSION_TYPE)
    set(compression ${CPACK_DEBIAN_COMPRESSION_TYPE})
  endif()
  execute_process(COMMAND dpkg-deb --root-owner-group -Z${compression} -b "${tree}" "${deb}"
                  OUTPUT_QUIET RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "dpkg-deb -b ${deb}: ${status}")
  endif()
  file(REMOVE_RECURSE "${tree}")
endforeach()
