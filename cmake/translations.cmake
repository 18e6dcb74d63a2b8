# The English catalogue: translations/lumtrax_en.ts, compiled to a .qm at build time and built
# into lumtrax_platform's resources as :/i18n/lumtrax_en.qm.
#
# `cmake --build build --target update_translations` (make translations) gathers the texts of
# every source file into the .ts: new ones come in unfinished, those no longer in the sources
# go. tests/ui/platform/english_catalogue_test.cpp runs the same gathering and fails while a
# text is missing or unfinished.
set(LUMTRAX_TS_FILE ${PROJECT_SOURCE_DIR}/translations/lumtrax_en.ts)
# Core marks its texts with UserText("Core", "...") (core/model/interface_text.h).
set(LUMTRAX_LUPDATE_OPTIONS
    -silent -locations none -no-obsolete -source-language zh_CN -target-language en
    -tr-function-alias QT_TRANSLATE_NOOP+=UserText -extensions cpp,h)

qt_add_lrelease(lumtrax_platform TS_FILES ${LUMTRAX_TS_FILE} OPTIONS -silent
    QM_FILES_OUTPUT_VARIABLE LUMTRAX_QM_FILES NO_GLOBAL_TARGET)
set_source_files_properties(${LUMTRAX_QM_FILES} PROPERTIES QT_RESOURCE_ALIAS lumtrax_en.qm)
qt_add_resources(lumtrax_platform translations PREFIX /i18n FILES ${LUMTRAX_QM_FILES}
    OUTPUT_TARGETS LUMTRAX_QM_RESOURCE_TARGETS)
# The resource is compiled from the .qm only once lrelease has written it: without the order a
# parallel build may embed the catalogue half written (empty) or as it was before.
if(LUMTRAX_QM_RESOURCE_TARGETS)
    add_dependencies(${LUMTRAX_QM_RESOURCE_TARGETS} lumtrax_platform_lrelease)
endif()

add_custom_target(update_translations
    COMMAND Qt6::lupdate ${LUMTRAX_LUPDATE_OPTIONS} ${PROJECT_SOURCE_DIR}/src
        -ts ${LUMTRAX_TS_FILE}
    COMMENT "Gathering the interface's texts into translations/lumtrax_en.ts"
    VERBATIM)
