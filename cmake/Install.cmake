# `cmake --install`: the three shared libraries (with VERSION and
# SOVERSION), the public header, the tx7 host, a pkg-config file (tx7api.pc)
# and a CMake package (find_package(Textorin)). The installed tree is
# relocatable: the libraries find each other, and tx7 finds them, through
# $ORIGIN, and the pkg-config file finds its prefix from its own place.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(tx_shared_libraries tx7api tx7corekit2 tx7stylekit)
set_target_properties(${tx_shared_libraries} PROPERTIES
  VERSION ${PROJECT_VERSION}
  SOVERSION ${PROJECT_VERSION_MAJOR}
  INSTALL_RPATH "$ORIGIN")
file(RELATIVE_PATH tx_bin_to_lib "/prefix/${CMAKE_INSTALL_BINDIR}" "/prefix/${CMAKE_INSTALL_LIBDIR}")
set_target_properties(tx7 PROPERTIES INSTALL_RPATH "$ORIGIN/${tx_bin_to_lib}")

install(TARGETS ${tx_shared_libraries} EXPORT TextorinTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(TARGETS tx7 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/include/tx7api.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

# pkg-config: paths relative to the file's own folder when the install
# folders are relative (the usual case), absolute otherwise.
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}" OR IS_ABSOLUTE "${CMAKE_INSTALL_INCLUDEDIR}")
  set(TX_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
  set(TX_PC_LIBDIR "${CMAKE_INSTALL_FULL_LIBDIR}")
  set(TX_PC_INCLUDEDIR "${CMAKE_INSTALL_FULL_INCLUDEDIR}")
else()
  file(RELATIVE_PATH tx_pc_to_prefix "/prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/prefix")
  set(TX_PC_PREFIX "\${pcfiledir}/${tx_pc_to_prefix}")
  set(TX_PC_LIBDIR "\${prefix}/${CMAKE_INSTALL_LIBDIR}")
  set(TX_PC_INCLUDEDIR "\${prefix}/${CMAKE_INSTALL_INCLUDEDIR}")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/tx7api.pc.in ${PROJECT_BINARY_DIR}/tx7api.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/tx7api.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# The CMake package.
set(tx_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Textorin)
install(EXPORT TextorinTargets NAMESPACE Textorin:: DESTINATION ${tx_cmake_dir})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/TextorinConfig.cmake.in
  ${PROJECT_BINARY_DIR}/TextorinConfig.cmake INSTALL_DESTINATION ${tx_cmake_dir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/TextorinConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/TextorinConfig.cmake
              ${PROJECT_BINARY_DIR}/TextorinConfigVersion.cmake
        DESTINATION ${tx_cmake_dir})
