# What lets other projects find the installed library: a CMake package and a pkg-config file.
include(CMakePackageConfigHelpers)

set(package ${CMAKE_INSTALL_LIBDIR}/cmake/MirlTcam)
install(EXPORT MirlTcam NAMESPACE MirlTcam:: FILE MirlTcamConfig.cmake DESTINATION ${package})
write_basic_package_version_file(MirlTcamConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/MirlTcamConfigVersion.cmake DESTINATION ${package})

# Its paths are relative to the file itself, so that it holds under any prefix.
file(RELATIVE_PATH includeFromLib ${CMAKE_INSTALL_FULL_LIBDIR} ${CMAKE_INSTALL_FULL_INCLUDEDIR}/MirlTcam)
configure_file(cmake/MirlTcam.pc.in MirlTcam.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/MirlTcam.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
