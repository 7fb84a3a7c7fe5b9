# `cmake --install` and `cpack -G DEB`: the game, its assets, the desktop entry, the icon and the
# AppStream metainfo under GNU install folders. The installed game finds its assets relative to
# its own executable (QUILLORA_ASSETS_FROM_EXE), so the whole prefix can be moved.
include(GNUInstallDirs)
# Installing (and cpack) needs the game and its icon, not the tests and tools of `all`.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)

set(QUILLORA_APP_ID io.github.quillora.Quillora)
set(QUILLORA_INSTALL_ASSETS_DIR ${CMAKE_INSTALL_DATADIR}/quillora/assets)
file(RELATIVE_PATH QUILLORA_ASSETS_FROM_EXE ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${QUILLORA_INSTALL_ASSETS_DIR})
# Only Application.cpp asks where the assets are; a definition on the library would rebuild all.
set_property(SOURCE src/platform/engine/Application.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  QUILLORA_ASSETS_FROM_EXE="${QUILLORA_ASSETS_FROM_EXE}"
  QUILLORA_BUILD_BIN_DIR="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")

install(TARGETS quillora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# CONTENT.md is the content tool's report for authors, not something the game reads.
install(DIRECTORY assets/ DESTINATION ${QUILLORA_INSTALL_ASSETS_DIR} PATTERN CONTENT.md EXCLUDE)

install(FILES packaging/${QUILLORA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(packaging/${QUILLORA_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${QUILLORA_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${QUILLORA_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon is the game's own app icon (512 x 512), and a 256 x 256 copy for menus that ask for
# that size. Scaled at build time so it follows the art; without the metadata chunks ImageMagick
# would stamp, so two builds give the same file.
set(QUILLORA_ICON ${CMAKE_SOURCE_DIR}/assets/Resources/UI/AppIcon.png)
find_program(QUILLORA_CONVERT convert REQUIRED)
set(QUILLORA_ICON_256 ${CMAKE_BINARY_DIR}/packaging/${QUILLORA_APP_ID}-256.png)
add_custom_command(OUTPUT ${QUILLORA_ICON_256}
  COMMAND ${QUILLORA_CONVERT} ${QUILLORA_ICON} -resize 256x256 -strip
          -define png:exclude-chunks=date,time ${QUILLORA_ICON_256}
  DEPENDS ${QUILLORA_ICON} VERBATIM)
add_custom_target(quillora_icon ALL DEPENDS ${QUILLORA_ICON_256})
install(FILES ${QUILLORA_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/512x512/apps
        RENAME ${QUILLORA_APP_ID}.png)
install(FILES ${QUILLORA_ICON_256} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps
        RENAME ${QUILLORA_APP_ID}.png)

# The Debian package: `cpack -G DEB` in the build folder (scripts/package). Its version is the
# project's, as are `quillora --version` and the About screen's.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillora)
set(CPACK_PACKAGE_VENDOR "The Quillora developers")
set(CPACK_PACKAGE_CONTACT "The Quillora developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "puzzle game: draw the missing part of the picture")
set(CPACK_PACKAGE_DESCRIPTION
    "Each stage shows a picture with one part missing; you draw the missing part with the mouse "
    "or a touch screen, and the stroke is judged against the picture's solution. 490 stages, "
    "hints, nine languages and a level maker.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The linked libraries come from dpkg-shlibdeps; the fonts are found at run time by fontconfig
# (Noto for Latin, Greek, Cyrillic and Arabic; Noto CJK for Japanese and Korean).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk")
include(CPack)
