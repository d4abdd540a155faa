# Installing Quillet as a desktop program (executable, menu entry, icon,
# AppStream data, manual page) under the XDG layout, and its Debian package:
#   cmake --install build --prefix <prefix>
#   cmake --build build --target package      -> build/quillet_<version>_<arch>.deb
include(GNUInstallDirs)

set(QUILLET_APP_ID io.github.quillet.Quillet)
# The project has no mailing address yet: a placeholder until it does.
set(QUILLET_PACKAGE_MAINTAINER "Quillet developers <quillet@example.org>"
    CACHE STRING "Maintainer named in the Debian package and its changelog")

# Installed directories are 0755 whatever the umask of the one who builds.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(FILES data/${QUILLET_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/${QUILLET_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY data/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons
        FILES_MATCHING PATTERN "${QUILLET_APP_ID}.png" PATTERN "${QUILLET_APP_ID}.svg")

# The manual page and the package changelog are installed compressed, made
# reproducibly (gzip -n: no name, no time stamp) whenever CMake configures.
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/packaging)
function(quillet_gzip source output)
    execute_process(COMMAND gzip -9nc "${source}" OUTPUT_FILE "${output}" COMMAND_ERROR_IS_FATAL ANY)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${source}")
endfunction()

quillet_gzip(${PROJECT_SOURCE_DIR}/data/quillet.1 ${PROJECT_BINARY_DIR}/packaging/quillet.1.gz)
install(FILES ${PROJECT_BINARY_DIR}/packaging/quillet.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

configure_file(packaging/changelog.in ${PROJECT_BINARY_DIR}/packaging/changelog @ONLY)
quillet_gzip(${PROJECT_BINARY_DIR}/packaging/changelog ${PROJECT_BINARY_DIR}/packaging/changelog.gz)
install(FILES packaging/copyright ${PROJECT_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quillet)

# Relocations resolved at start and then read-only, as Debian builds programs.
target_link_options(quillet PRIVATE -Wl,-z,relro -Wl,-z,now)

# The Debian package. dpkg-shlibdeps finds the Qt libraries the program links;
# the platform plugins are loaded at run time, so that dependency is named
# here, and the Wayland plugin is recommended for Wayland sessions (without
# it Qt warns and falls back to X11 through XWayland).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillet)
set(CPACK_PACKAGE_VENDOR "The Quillet developers")
set(CPACK_PACKAGE_CONTACT "${QUILLET_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "batch renamer: edit the names of a folder's files as text")
set(CPACK_PACKAGE_DESCRIPTION "Quillet shows the entries of a folder in a file list and, beside them,
one line per entry, their names in a plain editable text, the name
sheet. Rewrite the sheet by hand or with the built-in tools (case
conversions, numbering, find and replace, an auto-replace word list)
and press 'Rename !': every entry whose line asks for another name is
renamed. Quillet never replaces an existing file and never moves a
file out of its folder.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# Qt's own texts (its dialogs' buttons) in the user's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
