# What `cmake --install` puts where, by component:
#   library   the plug-in libreminderCtrl.so.<major> the device's host loads
#   platform  the stand-in of the device's platform library (the device
#             brings its own)
#   host      the demo host shell (its pages are compiled into it)
#   tools     reminder-dump and reminder-ics, the event database on the
#             command line
#   dev       the lunar engine (static library and headers), the plug-in's
#             link name, the CMake package and the pkg-config file
# The CMake package has a targets file per part (lunar, platform, plugin),
# so that firmware asking for the lunar engine alone needs neither Qt nor
# the platform.
include(CMakePackageConfigHelpers)

set(REMINDER_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/reminderCtrl)

install(TARGETS reminderCtrl EXPORT reminderCtrlPluginTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT library NAMELINK_COMPONENT dev)
install(TARGETS reminderLunar EXPORT reminderCtrlLunarTargets
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev
    PUBLIC_HEADER DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/reminderCtrl COMPONENT dev)
# A stripped install (the packages) strips the static library's debug
# sections too, as Debian does, and with them the build tree's paths.
install(CODE "if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-debug
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/$<TARGET_FILE_NAME:reminderLunar>\")
endif()" COMPONENT dev)
install(TARGETS olkplatform EXPORT reminderCtrlPlatformTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT platform)
if(TARGET reminder-host)
    install(TARGETS reminder-host RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT host)
endif()
install(TARGETS reminder-dump reminder-ics RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT tools)

foreach(part Lunar Platform Plugin)
    install(EXPORT reminderCtrl${part}Targets NAMESPACE reminderCtrl:: DESTINATION ${REMINDER_CMAKE_DIR} COMPONENT dev)
endforeach()
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/reminderCtrlConfig.cmake.in
    ${CMAKE_CURRENT_BINARY_DIR}/reminderCtrlConfig.cmake INSTALL_DESTINATION ${REMINDER_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/reminderCtrlConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/reminderCtrlConfig.cmake
    ${CMAKE_CURRENT_BINARY_DIR}/reminderCtrlConfigVersion.cmake
    DESTINATION ${REMINDER_CMAKE_DIR} COMPONENT dev)

# Relative to the file itself, so that the package's /usr and a scratch
# prefix both hold.
file(RELATIVE_PATH REMINDER_PC_TO_PREFIX ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
string(REGEX REPLACE "/$" "" REMINDER_PC_TO_PREFIX "${REMINDER_PC_TO_PREFIX}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/reminderCtrl.pc.in ${CMAKE_CURRENT_BINARY_DIR}/reminderCtrl.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/reminderCtrl.pc
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT dev)
