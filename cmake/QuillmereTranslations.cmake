# The translations, compiled from translations/*.ts and embedded under :/i18n/ in an executable
# (English needs none: the keys are English). text::installTranslation() loads them from there.
set(QUILLMERE_TS_FILES ${PROJECT_SOURCE_DIR}/translations/quillmere_de.ts)

function(quillmere_add_translations target)
    qt_add_lrelease(${target} TS_FILES ${QUILLMERE_TS_FILES} QM_FILES_OUTPUT_VARIABLE qm_files)
    qt_add_resources(${target} "${target}_translations" PREFIX /i18n BASE ${CMAKE_CURRENT_BINARY_DIR}
        FILES ${qm_files})
endfunction()

# A test that fails on every text of the sources without a translation: lupdate reads the sources
# into a copy of each .ts file, and any message it leaves unfinished is listed.
function(quillmere_add_translation_check)
    add_test(NAME translations
        COMMAND ${CMAKE_COMMAND} -DLUPDATE=$<TARGET_FILE:Qt6::lupdate> -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
            "-DTS_FILES=${QUILLMERE_TS_FILES}" -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/translation-check
            -P ${PROJECT_SOURCE_DIR}/cmake/CheckTranslations.cmake)
    set_tests_properties(translations PROPERTIES LABELS unit TIMEOUT 120)
    # Brings the .ts files in step with the sources, for translators to fill.
    add_custom_target(update_translations
        COMMAND $<TARGET_FILE:Qt6::lupdate> -locations none -no-obsolete ${PROJECT_SOURCE_DIR}/src
            -ts ${QUILLMERE_TS_FILES}
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} VERBATIM)
endfunction()
