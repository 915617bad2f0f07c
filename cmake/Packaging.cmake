# Install rules and the Debian package. `cmake --install <build> --prefix P` lays out
#   P/games/                             quillmart, quillmart-save, quillmart-adserver (Debian's
#                                        place for a game's programs)
#   P/share/quillmart/                   the content (found as ../share/quillmart beside them)
#   P/share/applications/, P/share/metainfo/, P/share/icons/hicolor/<n>x<n>/apps/, P/share/man/
#   P/share/doc/quillmart/               copyright, changelog.gz
# and `cpack -G DEB` in the build folder packs the same tree under /usr.
include(GNUInstallDirs)
set(QM_APP_ID org.quillmart.Quillmart)
set(QM_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(QM_INSTALL_GAMESDIR games)

install(TARGETS quillmart quillmart-save quillmart-adserver RUNTIME DESTINATION ${QM_INSTALL_GAMESDIR})
# ContentFolder looks for ../share/quillmart beside the executable: keep the two in step. The
# list of terms is the translators' and the tests' checklist, not read by the game.
install(DIRECTORY ${QM_CONTENT_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quillmart
        PATTERN terms.txt EXCLUDE)
install(FILES ${QM_PACKAGING_DIR}/${QM_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${QM_PACKAGING_DIR}/${QM_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Icons: drawn at build time by our own small tool at the usual hicolor sizes.
pkg_check_modules(QM_ICON_STB REQUIRED IMPORTED_TARGET stb)
add_executable(quillmart-icongen ${QM_PACKAGING_DIR}/IconGen.cpp)
target_link_libraries(quillmart-icongen PRIVATE PkgConfig::QM_ICON_STB qm_warnings)
target_compile_options(quillmart-icongen PRIVATE -O2)  # quick to run in the Debug build too
set(QM_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(QM_ICON_DIR ${CMAKE_BINARY_DIR}/icons/hicolor)
set(icons)
foreach(size ${QM_ICON_SIZES})
  set(icon ${QM_ICON_DIR}/${size}x${size}/apps/${QM_APP_ID}.png)
  list(APPEND icons ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_command(OUTPUT ${icons}
  COMMAND quillmart-icongen ${QM_ICON_DIR} ${QM_APP_ID} ${QM_ICON_SIZES}
  DEPENDS quillmart-icongen
  COMMENT "Drawing the game's icons")
add_custom_target(qm_icons ALL DEPENDS ${icons})

# Man pages, compressed as Debian installs them (-n: no time stamp, the same bytes every build).
set(man_pages)
foreach(page quillmart.6 quillmart-save.1 quillmart-adserver.1)
  string(REGEX REPLACE ".*\\.([0-9])$" "\\1" section ${page})
  set(out ${CMAKE_BINARY_DIR}/man/${page}.gz)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND gzip -9n -c ${QM_PACKAGING_DIR}/man/${page} > ${out}
    DEPENDS ${QM_PACKAGING_DIR}/man/${page})
  list(APPEND man_pages ${out})
  install(FILES ${out} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()
add_custom_target(qm_man_pages ALL DEPENDS ${man_pages})

# Debian's package documentation: the machine-readable copyright and the package changelog.
set(QM_CHANGELOG_GZ ${CMAKE_BINARY_DIR}/doc/changelog.gz)
add_custom_command(OUTPUT ${QM_CHANGELOG_GZ}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/doc
  COMMAND gzip -9n -c ${QM_PACKAGING_DIR}/debian/changelog > ${QM_CHANGELOG_GZ}
  DEPENDS ${QM_PACKAGING_DIR}/debian/changelog)
add_custom_target(qm_package_docs ALL DEPENDS ${QM_CHANGELOG_GZ})
install(FILES ${QM_PACKAGING_DIR}/debian/copyright ${QM_CHANGELOG_GZ}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quillmart)

# The Debian package. Runtime dependencies come from the libraries actually linked
# (dpkg-shlibdeps); what is only opened at run time is named here: the fonts, and the GL and EGL
# dispatchers that SDL and libepoxy load (which bring Mesa's drivers where no vendor's are).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillmart)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Quillmart developers")
set(CPACK_PACKAGE_CONTACT "The Quillmart developers <developers@quillmart.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "first-person trading-card shop game")
# Lines of at most 80 columns: the package managers show the description as it is written.
set(CPACK_PACKAGE_DESCRIPTION [[
Run a small trading-card shop, seen in first person: order stock on the shop
computer, carry the delivery boxes in, stack the shelves and price every
product, open the door and serve the customers at the counter in cash or by
card. Open packs for rare cards, sell special cards from the card tables and
raise the store level to unlock more to sell.]])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Stripped as dh_strip does (symbols, and the compiler's and linker's .comment and .note).
set(CPACK_STRIP_FILES OFF)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/DebStrip.cmake)
set(CPACK_QM_STRIP ${CMAKE_STRIP})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1, libegl1")
# gdbus hands the reminder to the desktop; Mesa's drivers draw where no vendor driver is.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libglib2.0-bin, libgl1-mesa-dri")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

# The installed tree and the package, checked from outside the build (Release-type builds only:
# the sanitizer build's binaries are not what ships).
if(QM_BUILD_TESTS AND NOT QM_SANITIZE)
  add_test(NAME packaging COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/check-package.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(packaging PROPERTIES TIMEOUT 300)
  qm_test_cost(packaging)
endif()
