# The Debian package: `cpack -G DEB` in the build folder makes tolvi-jigsaw_VERSION_ARCH.deb of what
# `cmake --install` puts under /usr, its library dependencies found by dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME tolvi-jigsaw)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tolvi")
set(CPACK_PACKAGE_CONTACT "Tolvi! Jigsaw maintainers <maintainers@tolvi.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "jigsaw puzzles of pictures, videos and animated scenes")
# The package's long description, below the summary line.
set(CPACK_PACKAGE_DESCRIPTION "Tolvi! Jigsaw cuts a picture into interlocking pieces with randomly shaped
knobs, shuffles, turns and scatters them; drag, turn and join them until the
picture is whole while the clock runs. Pictures may be photographs, Windows
metafiles, AVI videos with their sound, or animated scenes that keep playing
inside the pieces. Finished puzzles enter a Top 10 table, unfinished ones are
saved and resumed. The interface speaks English and Russian.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The section of X programs: the games section is for programs installed under /usr/games.
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.tolvi.example/jigsaw")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so no library link names them: Qt's X11 platform plugin, and the DejaVu faces that
# metafile text is drawn with.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-dejavu-core")
include(CPack)
