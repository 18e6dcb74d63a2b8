# The application icon and the label file's icon are drawn once, as SVG; every PNG size is
# rendered from them into a hicolor tree in the build folder. The editor embeds the application
# icon's PNGs, the install rules copy the tree.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

set(LUMTRAX_ICON_SIZES 16 22 24 32 48 64 128 256)
set(LUMTRAX_ICON_DIR ${CMAKE_BINARY_DIR}/icons/hicolor)
set(LUMTRAX_APP_ICON_SVG ${PROJECT_SOURCE_DIR}/resources/icons/lumtrax.svg)
set(LUMTRAX_MIME_ICON_SVG ${PROJECT_SOURCE_DIR}/resources/icons/label_file.svg)
string(REPLACE "/" "-" LUMTRAX_MIME_ICON_NAME ${LUMTRAX_MIME_TYPE})

set(LUMTRAX_APP_ICON_PNGS)
set(LUMTRAX_MIME_ICON_PNGS)
foreach(size IN LISTS LUMTRAX_ICON_SIZES)
    foreach(kind IN ITEMS app mime)
        if(kind STREQUAL "app")
            set(svg ${LUMTRAX_APP_ICON_SVG})
            set(png ${LUMTRAX_ICON_DIR}/${size}x${size}/apps/${LUMTRAX_APP_ID}.png)
            list(APPEND LUMTRAX_APP_ICON_PNGS ${png})
        else()
            set(svg ${LUMTRAX_MIME_ICON_SVG})
            set(png ${LUMTRAX_ICON_DIR}/${size}x${size}/mimetypes/${LUMTRAX_MIME_ICON_NAME}.png)
            list(APPEND LUMTRAX_MIME_ICON_PNGS ${png})
        endif()
        get_filename_component(folder ${png} DIRECTORY)
        add_custom_command(OUTPUT ${png}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
            COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${svg}
            DEPENDS ${svg}
            COMMENT "Rendering ${size} px icon ${png}"
            VERBATIM)
    endforeach()
endforeach()
add_custom_target(lumtrax_icons ALL DEPENDS ${LUMTRAX_APP_ICON_PNGS} ${LUMTRAX_MIME_ICON_PNGS})
