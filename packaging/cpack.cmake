# The Debian package (`make package`). Included at the end of the top-level
# CMakeLists.txt, after every install rule.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vx7310-settings)
set(CPACK_PACKAGE_VENDOR Brenmar)
set(CPACK_PACKAGE_CONTACT "Brenmar <support@brenmar.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "settings guide for the Brenmar VX-7310 digital I/O board")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Shows a photograph of the VX-7310 board with a ring over each jumper."
    "Hovering a ring opens a pop-up that explains the option, lists its"
    "choices and draws the jumper exactly as it must sit."
    "Also holds ax1608-demoboard, the same guide for the AX-1608 example board.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://brenmar.example/vx7310/)
# The dependencies are whatever dpkg-shlibdeps finds the binaries linked against,
# plus the fonts the designs' faces are mapped onto (platform/Fonts.cpp), which no
# library links. On a Wayland desktop without Xwayland the windows need Qt's
# Wayland plugin.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-urw-base35, fonts-dejavu-core, fonts-dejavu-extra")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
include(CPack)
