# cmake --install and CPack: the programs (each folder installs its own into
# PROGRAM_INSTALL_DIR), the sample bank and a README. On Linux the programs go to bin/
# and the rest under share/quiz_suite/, packed as a .deb; on Windows everything lies in
# one folder, packed as a .zip, so that a program started from that folder finds the
# sample bank beside it, and its README is the Romanian CITESTE.txt.
include(GNUInstallDirs)

set(SAMPLE_BANK_FILE ${CMAKE_BINARY_DIR}/samples/ISDNCID.REQ)
if(WIN32)
  set(PROGRAM_INSTALL_DIR .)
  install(FILES ${SAMPLE_BANK_FILE} DESTINATION .)
  # Notepad and the console's type read CR LF.
  configure_file(${PROJECT_SOURCE_DIR}/packaging/CITESTE.txt ${CMAKE_BINARY_DIR}/CITESTE.txt NEWLINE_STYLE CRLF)
  install(FILES ${CMAKE_BINARY_DIR}/CITESTE.txt DESTINATION .)
  set(CPACK_GENERATOR ZIP)
else()
  set(PROGRAM_INSTALL_DIR ${CMAKE_INSTALL_BINDIR})
  install(FILES ${SAMPLE_BANK_FILE} ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/quiz_suite)
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Quiz suite maintainers")
  set(CPACK_DEBIAN_PACKAGE_SECTION education)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()

set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_NAME quiz-suite)
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Timed multiple-choice tests and their question bank editors (Romanian)")
set(CPACK_PACKAGE_INSTALL_DIRECTORY quiz_suite)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}-${CMAKE_SYSTEM_NAME}")
include(CPack)
