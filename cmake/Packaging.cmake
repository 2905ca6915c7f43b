# Debian packages of the install components, one .deb each, for the
# architecture being built (amd64 natively, arm64 in the cross-build):
#   libreminderctrl1       the plug-in
#   reminderctrl-platform  the platform stand-in; provides olk-platform, which
#                          the device's own platform package provides too
#   reminder-host          the demo host with its pages
#   reminderctrl-tools     reminder-dump and reminder-ics
#   libreminderctrl-dev    the development files
# The dependencies are named, not computed: dpkg-shlibdeps cannot read the
# foreign architecture's binaries.
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
    set(REMINDER_DEB_ARCH arm64)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
    set(REMINDER_DEB_ARCH amd64)
else()
    set(REMINDER_DEB_ARCH ${CMAKE_SYSTEM_PROCESSOR})
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME reminderctrl)
set(CPACK_PACKAGE_VENDOR "reminderCtrl")
set(CPACK_PACKAGE_CONTACT "reminderCtrl developers <reminderctrl@localhost>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL library platform tools dev)
if(TARGET reminder-host)
    list(APPEND CPACK_COMPONENTS_ALL host)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${REMINDER_DEB_ARCH})
set(CPACK_DEBIAN_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
set(CPACK_STRIP_FILES ON)

set(REMINDER_DEB_BASE "libc6 (>= 2.34), libstdc++6 (>= 12), libqt5core5a (>= 5.15)")
set(REMINDER_DEB_SAME "(= ${PROJECT_VERSION})")

set(CPACK_DEBIAN_LIBRARY_PACKAGE_NAME libreminderctrl${PROJECT_VERSION_MAJOR})
set(CPACK_DEBIAN_LIBRARY_PACKAGE_DEPENDS "${REMINDER_DEB_BASE}, libqt5qml5 (>= 5.15), olk-platform, libical3 (>= 3.0), libicu72")
set(CPACK_COMPONENT_LIBRARY_DESCRIPTION "Reminder back end plug-in\n The month calendar with Chinese lunar labels, the store of reminder events and their alerts, loaded by the device's host shell.")

set(CPACK_DEBIAN_PLATFORM_PACKAGE_NAME reminderctrl-platform)
set(CPACK_DEBIAN_PLATFORM_PACKAGE_DEPENDS "${REMINDER_DEB_BASE}, libsqlite3-0 (>= 3.31)")
set(CPACK_DEBIAN_PLATFORM_PACKAGE_PROVIDES olk-platform)
set(CPACK_COMPONENT_PLATFORM_DESCRIPTION "Stand-in for the device's platform library\n The host framework types and the olk_db functions on SQLite 3, for running the reminder plug-in off the device.")

set(CPACK_DEBIAN_HOST_PACKAGE_NAME reminder-host)
set(CPACK_DEBIAN_HOST_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_HOST_PACKAGE_DEPENDS
    "${REMINDER_DEB_BASE}, libqt5qml5 (>= 5.15), libqt5gui5 (>= 5.15), libqt5quick5 (>= 5.15), libqt5quickcontrols2-5 (>= 5.15), qml-module-qtquick2, qml-module-qtquick-window2, qml-module-qtquick-controls2, qml-module-qtquick-templates2, qml-module-qtquick-layouts, qml-module-qt-labs-settings, qml-module-qtmultimedia, libqt5multimedia5-plugins, qtvirtualkeyboard-plugin, qml-module-qtquick-virtualkeyboard, qml-module-qt-labs-folderlistmodel, libpinyin15, libpinyin-data, libespeak-ng1, espeak-ng-data, fonts-wqy-microhei, libqt5network5 (>= 5.15), libical3 (>= 3.0), olk-platform, libreminderctrl${PROJECT_VERSION_MAJOR} ${REMINDER_DEB_SAME}")
set(CPACK_COMPONENT_HOST_DESCRIPTION "Demo host shell of the reminder plug-in\n Loads libreminderCtrl at run time and shows its month, event and alert pages; renders the month page headless with --screenshot.")

set(CPACK_DEBIAN_DEV_PACKAGE_NAME libreminderctrl-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_TOOLS_PACKAGE_NAME reminderctrl-tools)
set(CPACK_DEBIAN_TOOLS_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_TOOLS_PACKAGE_DEPENDS
    "${REMINDER_DEB_BASE}, libqt5qml5 (>= 5.15), olk-platform, libical3 (>= 3.0)")
set(CPACK_COMPONENT_TOOLS_DESCRIPTION "Reminder event database on the command line\n reminder-dump lists the stored events; reminder-ics exports them to an iCalendar file and imports one.")

# The package's targets: the plug-in's file (libreminderctrl1) always; the
# platform component's library and Qt's CMake files only for firmware that
# asks for them (COMPONENTS platform or plugin), hence recommended.
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "libreminderctrl${PROJECT_VERSION_MAJOR} ${REMINDER_DEB_SAME}")
set(CPACK_DEBIAN_DEV_PACKAGE_RECOMMENDS "reminderctrl-platform ${REMINDER_DEB_SAME}, qtbase5-dev, qtdeclarative5-dev")
set(CPACK_COMPONENT_DEV_DESCRIPTION "Reminder back end: development files\n The lunar engine (static library and headers), the CMake package reminderCtrl (components lunar, platform, plugin) and the pkg-config file.")

include(CPack)
