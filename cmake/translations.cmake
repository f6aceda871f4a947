# The programs' translations: lrelease compiles each committed .ts file at build time,
# and a resource file lists the results under ":/translations". The pseudo-language
# (every text accented and 40% longer, for the layout tests only) is made from the first
# .ts file into build/translations and never enters the resources or a package.
find_package(Qt5LinguistTools REQUIRED)
set(QA_TRANSLATIONS_DIR ${CMAKE_BINARY_DIR}/translations)

# qa_add_translations(QRC_VAR prefix ts-files...)
function(qa_add_translations qrc_var prefix)
    set(ts_files ${ARGN})
    set_source_files_properties(${ts_files} PROPERTIES OUTPUT_LOCATION ${CMAKE_CURRENT_BINARY_DIR}/translations)
    qt5_add_translation(qm_files ${ts_files})
    set(qrc ${CMAKE_CURRENT_BINARY_DIR}/translations/${prefix}_translations.qrc)
    set(entries "")
    foreach(qm ${qm_files})
        get_filename_component(name ${qm} NAME)
        string(APPEND entries "        <file alias=\"${name}\">${qm}</file>\n")
    endforeach()
    file(WRITE ${qrc}.in "<RCC>\n    <qresource prefix=\"/translations\">\n${entries}    </qresource>\n</RCC>\n")
    configure_file(${qrc}.in ${qrc} COPYONLY)
    set_source_files_properties(${qrc} PROPERTIES OBJECT_DEPENDS "${qm_files}")
    add_custom_target(${prefix}_translations DEPENDS ${qm_files})

    list(GET ts_files 0 first_ts)
    file(MAKE_DIRECTORY ${QA_TRANSLATIONS_DIR})
    set(pseudo_ts ${QA_TRANSLATIONS_DIR}/${prefix}_pseudo.ts)
    set(pseudo_qm ${QA_TRANSLATIONS_DIR}/${prefix}_pseudo.qm)
    add_custom_command(OUTPUT ${pseudo_qm}
        COMMAND ${QA_PYTHON} ${CMAKE_SOURCE_DIR}/scripts/pseudo-translation ${first_ts} ${pseudo_ts}
        COMMAND Qt5::lrelease -silent ${pseudo_ts} -qm ${pseudo_qm}
        DEPENDS ${first_ts} ${CMAKE_SOURCE_DIR}/scripts/pseudo-translation
        COMMENT "Making the pseudo-language of ${prefix}")
    add_custom_target(${prefix}_pseudo ALL DEPENDS ${pseudo_qm})
    set(${qrc_var} ${qrc} PARENT_SCOPE)
endfunction()
