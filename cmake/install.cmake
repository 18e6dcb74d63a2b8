# What `cmake --install` puts where, by GNUInstallDirs, and the Debian package of `make package`.
# Every rule is in the component "lumtrax", which the package holds; the component
# "desktop_caches" only refreshes the desktop's caches after an install to the live system.
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME lumtrax)
set(LUMTRAX_DATA_DESTINATION ${CMAKE_INSTALL_DATADIR}/lumtrax)
set(LUMTRAX_FULL_DATADIR ${CMAKE_INSTALL_FULL_DATADIR}/lumtrax)
set(LUMTRAX_UDEV_RULES_DIR lib/udev/rules.d CACHE STRING
    "Folder of udev rules, relative to the prefix (udev reads /usr/lib and /usr/local/lib)")

install(TARGETS lumtrax lumtrax-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The program's data: the font table, the material pictures, the manual.
install(FILES resources/fonts.conf DESTINATION ${LUMTRAX_DATA_DESTINATION})
file(GLOB LUMTRAX_MATERIAL_PICTURES CONFIGURE_DEPENDS resources/materials/*.bmp)
install(FILES ${LUMTRAX_MATERIAL_PICTURES} DESTINATION ${LUMTRAX_DATA_DESTINATION}/materials)
install(DIRECTORY doc/manual/ DESTINATION ${LUMTRAX_DATA_DESTINATION}/manual)

# The desktop: menu entry, file type, metainfo, icons.
install(FILES resources/desktop/${LUMTRAX_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES resources/desktop/${LUMTRAX_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES resources/desktop/label-file-type.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME ${LUMTRAX_APP_ID}.xml)
set(LUMTRAX_ICON_DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
foreach(size IN LISTS LUMTRAX_ICON_SIZES)
    install(FILES ${LUMTRAX_ICON_DIR}/${size}x${size}/apps/${LUMTRAX_APP_ID}.png
        DESTINATION ${LUMTRAX_ICON_DESTINATION}/${size}x${size}/apps)
    install(FILES ${LUMTRAX_ICON_DIR}/${size}x${size}/mimetypes/${LUMTRAX_MIME_ICON_NAME}.png
        DESTINATION ${LUMTRAX_ICON_DESTINATION}/${size}x${size}/mimetypes)
endforeach()
install(FILES ${LUMTRAX_APP_ICON_SVG}
    DESTINATION ${LUMTRAX_ICON_DESTINATION}/scalable/apps RENAME ${LUMTRAX_APP_ID}.svg)
install(FILES ${LUMTRAX_MIME_ICON_SVG}
    DESTINATION ${LUMTRAX_ICON_DESTINATION}/scalable/mimetypes RENAME ${LUMTRAX_MIME_ICON_NAME}.svg)

# Completion of lumtrax-cli's subcommands, options and files in bash, found by the command's name.
install(FILES resources/completion/lumtrax-cli
    DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

# USB printers for the user at the seat.
install(FILES resources/desktop/70-lumtrax-usb-printers.rules DESTINATION ${LUMTRAX_UDEV_RULES_DIR})

# Manual pages, with the version, the date of the newest release of the metainfo and the data
# folder of this installation (known at install time only: the package installs under /usr).
set(LUMTRAX_METAINFO ${PROJECT_SOURCE_DIR}/resources/desktop/${LUMTRAX_APP_ID}.metainfo.xml)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${LUMTRAX_METAINFO})
file(READ ${LUMTRAX_METAINFO} metainfo)
string(REGEX MATCH "<release version=\"[^\"]*\" date=\"([^\"]*)\"" release "${metainfo}")
set(LUMTRAX_RELEASE_DATE ${CMAKE_MATCH_1})
find_program(GZIP gzip REQUIRED)
install(CODE "
    set(PROJECT_VERSION [[${PROJECT_VERSION}]])
    set(LUMTRAX_RELEASE_DATE [[${LUMTRAX_RELEASE_DATE}]])
    set(LUMTRAX_FULL_DATADIR \"\${CMAKE_INSTALL_PREFIX}/${LUMTRAX_DATA_DESTINATION}\")
    set(sources [[${PROJECT_SOURCE_DIR}/doc/man]])
    set(pages [[${CMAKE_BINARY_DIR}/man]])
    foreach(page IN ITEMS lumtrax.1 lumtrax-cli.1)
        configure_file(\"\${sources}/\${page}.in\" \"\${pages}/\${page}\" @ONLY)
        execute_process(COMMAND [[${GZIP}]] -9nf \"\${pages}/\${page}\" COMMAND_ERROR_IS_FATAL ANY)
        file(INSTALL \"\${pages}/\${page}.gz\"
            DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_MANDIR}/man1\")
    endforeach()
")

# After an install to the live system (no DESTDIR), the desktop learns of the file type and the
# menu entry at once. An icon cache is only refreshed where one exists: a new one would hide
# icons installed later without it.
install(CODE "set(LUMTRAX_SHARE \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}\")"
    COMPONENT desktop_caches)
install(CODE [[
    if("$ENV{DESTDIR}" STREQUAL "")
        find_program(LUMTRAX_UPDATE_MIME update-mime-database)
        if(LUMTRAX_UPDATE_MIME)
            execute_process(COMMAND ${LUMTRAX_UPDATE_MIME} ${LUMTRAX_SHARE}/mime)
        endif()
        find_program(LUMTRAX_UPDATE_DESKTOP update-desktop-database)
        if(LUMTRAX_UPDATE_DESKTOP)
            execute_process(COMMAND ${LUMTRAX_UPDATE_DESKTOP} -q ${LUMTRAX_SHARE}/applications)
        endif()
        find_program(LUMTRAX_UPDATE_ICONS gtk-update-icon-cache)
        if(LUMTRAX_UPDATE_ICONS AND EXISTS ${LUMTRAX_SHARE}/icons/hicolor/icon-theme.cache)
            execute_process(COMMAND ${LUMTRAX_UPDATE_ICONS} -q -t ${LUMTRAX_SHARE}/icons/hicolor)
        endif()
    endif()
]] COMPONENT desktop_caches)

# The Debian package: the component "lumtrax" under /usr, with the shared libraries found by
# dpkg-shlibdeps and the fonts labels are measured and drawn with.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumtrax)
set(CPACK_PACKAGE_VENDOR "Lumtrax")
set(CPACK_PACKAGE_CONTACT "The Lumtrax developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "label editor and print driver for cable-marking printers")
set(CPACK_PACKAGE_DESCRIPTION
    "Lumtrax edits the labels for cable sleeves, heat-shrink and transparent tubes, labels, "
    "marker strips, wrap-around and terminal-block labels, checks every label against what the "
    "printer can print, previews it to scale and prints it over a parallel, USB or network "
    "port, in the printer's own fonts or as raster images in any TrueType font. The user "
    "interface is in Simplified Chinese, or in English where the desktop asks for it. The "
    "package holds the editor, the command line lumtrax-cli, the user manual and a udev rule "
    "that lets the user at the seat print on USB printers.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
# Installed with DESTDIR, so that the install rules see the package's own prefix.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};Lumtrax;lumtrax;/")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fontconfig, fonts-liberation, fonts-liberation2, fonts-arphic-uming, fonts-arphic-ukai, "
    "fonts-wqy-zenhei")
string(JOIN "" CPACK_DEBIAN_PACKAGE_DEPENDS ${CPACK_DEBIAN_PACKAGE_DEPENDS})
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "qt6-translations-l10n, qt6-wayland, shared-mime-info, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/cmake/debian/postinst)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
