# Installed copy: the executable (pictures and texts are inside it), the defaults an installed copy
# reads beneath the user's own settings.ini, its manual page, and what the desktop needs to list
# and start it. scripts/package makes the Debian package from these rules.
include(GNUInstallDirs)
set(ZEPH_DESKTOP_ID org.example.ZephBrowser)
set(ZEPH_DESKTOP_FILES ${CMAKE_SOURCE_DIR}/resources/desktop)
install(TARGETS ZephBrowser RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${ZEPH_DESKTOP_FILES}/settings.ini DESTINATION ${CMAKE_INSTALL_DATADIR}/ZephBrowser)
install(FILES ${ZEPH_DESKTOP_FILES}/${ZEPH_DESKTOP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${ZEPH_DESKTOP_FILES}/${ZEPH_DESKTOP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 22 24 32 48 64 128 256 512)
  install(FILES ${ZEPH_DESKTOP_FILES}/icons/${size}/${ZEPH_DESKTOP_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${ZEPH_DESKTOP_FILES}/icons/scalable/${ZEPH_DESKTOP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${ZEPH_DESKTOP_FILES}/icons/symbolic/${ZEPH_DESKTOP_ID}-symbolic.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/symbolic/apps)

# Compressed as Debian's policy asks: gzip -9, without the name and time that would make every
# build differ.
set(zeph_compressed)
foreach(pair "ZephBrowser.1|ZephBrowser.1.gz" "debian/changelog|changelog.gz")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 source)
  list(GET pair 1 target)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/${target}
    COMMAND gzip -9nc ${ZEPH_DESKTOP_FILES}/${source} > ${CMAKE_BINARY_DIR}/${target}
    DEPENDS ${ZEPH_DESKTOP_FILES}/${source}
    VERBATIM)
  list(APPEND zeph_compressed ${CMAKE_BINARY_DIR}/${target})
endforeach()
add_custom_target(zeph_compressed_docs ALL DEPENDS ${zeph_compressed})
install(FILES ${CMAKE_BINARY_DIR}/ZephBrowser.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# Named for the package, where Debian's tools look.
install(FILES ${CMAKE_BINARY_DIR}/changelog.gz ${ZEPH_DESKTOP_FILES}/debian/copyright
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/zephbrowser)

# The administrator's defaults: /etc for the prefix /usr, <prefix>/etc for any other (the program
# looks in the same place). Decided as the files are installed, since the package sets its prefix
# then.
install(CODE "
  if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
    set(zeph_etc /etc)
  else()
    set(zeph_etc \"\${CMAKE_INSTALL_PREFIX}/etc\")
  endif()
  file(INSTALL DESTINATION \"\${zeph_etc}/ZephBrowser\" TYPE FILE FILES \"${ZEPH_DESKTOP_FILES}/settings.ini\")
")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zephbrowser)
set(CPACK_PACKAGE_VENDOR "ZephBrowser developers")
set(CPACK_PACKAGE_CONTACT "ZephBrowser developers <developers@zephbrowser.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Web browser that names the sites it knows (青鸢安全浏览器)")
set(CPACK_PACKAGE_DESCRIPTION
    "A desktop web browser built on WebKitGTK. A built-in table of well-known
sites gives a recognised page its nameplate (the site's icon, name and a
certification badge) and a security verdict; a site card names the
organiser and its registration.

It searches with Baidu, 360, Sogou or Bing, keeps a history and
favourites, and has local accounts, site reviews sent by mail and sharing
a page by QR code. Its windows and texts are in Chinese.")
# The install step sees the package's own prefix, /usr, and puts /etc where it belongs.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION web)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://zephbrowser.example.org)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Opened at run time, so the linked-library scan cannot see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_PROVIDES "gnome-www-browser, www-browser")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${ZEPH_DESKTOP_FILES}/debian/postinst ${ZEPH_DESKTOP_FILES}/debian/prerm
    ${ZEPH_DESKTOP_FILES}/debian/conffiles)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
