# The programs' translations: lrelease compiles each committed .ts file at build time,
# and a resource file lists the results under ":/translations". The pseudo-language
# (every text accented and 40% longer, for the layout tests only) is made from the first
# .ts file into build/translations and never enters the resources or a package.
#
# lrelease runs on the build machine: a cross build for the controller uses the host's
# (qttools5-dev-tools), as it uses the host's moc and rcc.
find_package(Qt5LinguistTools QUIET)
if(TARGET Qt5::lrelease)
    get_target_property(QA_LRELEASE Qt5::lrelease IMPORTED_LOCATION)
else()
    find_program(QA_LRELEASE NAMES lrelease PATHS /usr/lib/qt5/bin NO_CMAKE_FIND_ROOT_PATH)
endif()
if(NOT QA_LRELEASE)
    message(FATAL_ERROR "lrelease not found: install qttools5-dev-tools (scripts/setup.sh does)")
endif()
set(QA_TRANSLATIONS_DIR ${CMAKE_BINARY_DIR}/translations)

# qa_add_translations(QRC_VAR prefix ts-files...)
function(qa_add_translations qrc_var prefix)
    set(ts_files ${ARGN})
    set(out ${CMAKE_CURRENT_BINARY_DIR}/translations)
    file(MAKE_DIRECTORY ${out} ${QA_TRANSLATIONS_DIR})
    set(qm_files)
    set(entries "")
    foreach(ts ${ts_files})
        get_filename_component(name ${ts} NAME_WE)
        add_custom_command(OUTPUT ${out}/${name}.qm
            COMMAND ${QA_LRELEASE} -silent ${ts} -qm ${out}/${name}.qm
            DEPENDS ${ts}
            COMMENT "Compiling the translation ${name}")
        list(APPEND qm_files ${out}/${name}.qm)
        string(APPEND entries "        <file alias=\"${name}.qm\">${out}/${name}.qm</file>\n")
    endforeach()
    set(qrc ${out}/${prefix}_translations.qrc)
    file(WRITE ${qrc}.in "<RCC>\n    <qresource prefix=\"/translations\">\n${entries}    </qresource>\n</RCC>\n")
    configure_file(${qrc}.in ${qrc} COPYONLY)
    set_source_files_properties(${qrc} PROPERTIES OBJECT_DEPENDS "${qm_files}")
    add_custom_target(${prefix}_translations DEPENDS ${qm_files})

    list(GET ts_files 0 first_ts)
    set(pseudo_ts ${QA_TRANSLATIONS_DIR}/${prefix}_pseudo.ts)
    set(pseudo_qm ${QA_TRANSLATIONS_DIR}/${prefix}_pseudo.qm)
    add_custom_command(OUTPUT ${pseudo_qm}
        COMMAND ${QA_PYTHON} ${CMAKE_SOURCE_DIR}/scripts/pseudo-translation ${first_ts} ${pseudo_ts}
        COMMAND ${QA_LRELEASE} -silent ${pseudo_ts} -qm ${pseudo_qm}
        DEPENDS ${first_ts} ${CMAKE_SOURCE_DIR}/scripts/pseudo-translation
        COMMENT "Making the pseudo-language of ${prefix}")
    add_custom_target(${prefix}_pseudo ALL DEPENDS ${pseudo_qm})
    set(${qrc_var} ${qrc} PARENT_SCOPE)
endfunction()
