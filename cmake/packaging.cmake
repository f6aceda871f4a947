# Debian packages of the two programs (cpack's DEB generator), for the machine the tree is
# built for: amd64 natively, arm64 with cmake/aarch64-linux-gnu.cmake. What a package holds is
# what `cmake --install` lays out for its component: every install rule without a component
# belongs to the QA station (libraries, QML modules, fonts), firmdiag's rule to firmdiag.

# Each package carries its copyright file, changelog and manual pages where Debian expects them.
string(TIMESTAMP QA_CHANGELOG_DATE "%a, %d %b %Y 00:00:00 +0000" UTC)
foreach(package qastation firmdiag)
    set(QA_PACKAGE ${package})
    configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${CMAKE_BINARY_DIR}/packaging/${package}/changelog @ONLY)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/${package}/changelog.gz
        COMMAND gzip -9nkf changelog
        WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/packaging/${package}
        DEPENDS ${CMAKE_BINARY_DIR}/packaging/${package}/changelog)
    list(APPEND QA_PACKAGE_DOCS ${CMAKE_BINARY_DIR}/packaging/${package}/changelog.gz)
    install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${CMAKE_BINARY_DIR}/packaging/${package}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package} COMPONENT ${package})
endforeach()
# A manual page for each program, compressed as Debian keeps them.
foreach(page qastation:qastation qarecords:qastation firmdiag:firmdiag)
    string(REPLACE ":" ";" page ${page})
    list(GET page 0 program)
    list(GET page 1 package)
    set(source ${CMAKE_SOURCE_DIR}/packaging/man/${program}.1)
    set(compressed ${CMAKE_BINARY_DIR}/packaging/man/${program}.1.gz)
    add_custom_command(OUTPUT ${compressed}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging/man
        COMMAND gzip -9nc ${source} > ${compressed}
        DEPENDS ${source})
    list(APPEND QA_PACKAGE_DOCS ${compressed})
    install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT ${package})
endforeach()
add_custom_target(package_docs ALL DEPENDS ${QA_PACKAGE_DOCS})

set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL qastation firmdiag)
set(CPACK_PACKAGE_NAME qlmachineqa)
set(CPACK_PACKAGE_VENDOR Quenlar)
set(CPACK_PACKAGE_CONTACT "Quenlar QA software <qa-software@quenlar.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# Packages land in dist/ of the source tree; cpack's scratch stays in the build folder.
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_SOURCE_DIR}/dist)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
if(CMAKE_CROSSCOMPILING AND CMAKE_SYSTEM_PROCESSOR STREQUAL aarch64)
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
endif()
# Library dependencies come from the binaries (our own libraries, found through the
# programs' relative RPATH, sit in the station package and add none).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

set(CPACK_DEBIAN_QASTATION_PACKAGE_NAME qastation)
set(CPACK_COMPONENT_QASTATION_DESCRIPTION "Quenlar printer factory QA station
The production operator's QA station of the QuillonMax, ZepraMax and
MardelMax thermal label printers: reads and writes the printer's factory
settings, prints test pages, exercises solenoids, cutter and sensors,
checks the USB ports, ships the unit and keeps a QA record of each
shipment (qarecords reads them). Holds the controller's device-control,
logging and utility libraries, the librariesqml QML modules under
/usr/lib/librariesqml and the _Air Zepra face. Speaks English, Spanish
and Simplified Chinese (the translations are built into the programs).")
# Our libraries sit in /usr/lib: the loader's cache is renewed through dpkg's trigger.
set(CPACK_DEBIAN_QASTATION_PACKAGE_CONTROL_EXTRA ${CMAKE_SOURCE_DIR}/packaging/triggers)
# The QML modules and plugins the programs import at run time: no tool sees them in the
# binaries. The touch screen's keypad is an input-method plugin with its QML module, whose
# keyboard imports the folder-list module without its package saying so.
set(CPACK_DEBIAN_QASTATION_PACKAGE_DEPENDS
    "qml-module-qtquick2, qml-module-qtquick-window2, qml-module-qtquick-controls2, qml-module-qtquick-layouts, qml-module-qtgraphicaleffects, libqt5sql5-sqlite, qtvirtualkeyboard-plugin, qml-module-qtquick-virtualkeyboard, qml-module-qt-labs-folderlistmodel")
# Only for a shared records server (QL_RECORDS_SERVER); the Chinese faces only where the
# station speaks Chinese (without them it logs that Chinese may show as empty boxes).
set(CPACK_DEBIAN_QASTATION_PACKAGE_RECOMMENDS "libqt5sql5-psql, fonts-noto-cjk")

set(CPACK_DEBIAN_FIRMDIAG_PACKAGE_NAME firmdiag)
set(CPACK_COMPONENT_FIRMDIAG_DESCRIPTION "Quenlar printer firmware diagnostics
Shows the co-processor firmware's text stream as a time-stamped log,
recognises RFID tag results in it and switches the firmware's RFID tune
mode over DBus.")
# The QLComponents module and the _Air Zepra face come with the QA station package.
set(CPACK_DEBIAN_FIRMDIAG_PACKAGE_DEPENDS
    "qastation (= ${PROJECT_VERSION}), qml-module-qtquick2, qml-module-qtquick-window2, qml-module-qtquick-controls2, qml-module-qtquick-layouts, qtvirtualkeyboard-plugin, qml-module-qtquick-virtualkeyboard, qml-module-qt-labs-folderlistmodel")
set(CPACK_DEBIAN_FIRMDIAG_PACKAGE_RECOMMENDS fonts-noto-cjk)

include(CPack)
