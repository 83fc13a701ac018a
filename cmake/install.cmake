# cmake --install BUILD --prefix PREFIX: the game, its window module and its data, a desktop entry
# and the icons, in the places the freedesktop standards name. The installed binary finds its data
# and its module from its own folder (src/app/install_layout.cpp), so the prefix can be anywhere.
include(${CMAKE_CURRENT_LIST_DIR}/install_layout.cmake)
set(BRAKVOLD_APP_ID com.orvane.brakvold)  # the application identifier names the entry and the icon

install(TARGETS brakvold RUNTIME DESTINATION bin)
install(TARGETS brakvold_window LIBRARY DESTINATION ${BRAKVOLD_INSTALL_MODULEDIR})
install(DIRECTORY assets/ DESTINATION ${BRAKVOLD_INSTALL_DATADIR} PATTERN desktop EXCLUDE)

# The entry names the binary by its full installed path, so a prefix off the PATH still launches;
# it is written when the install runs, which is when the prefix is known.
install(CODE "
  file(READ \"${CMAKE_SOURCE_DIR}/assets/desktop/brakvold.desktop.in\" entry)
  string(REPLACE \"@BINARY@\" \"\${CMAKE_INSTALL_PREFIX}/bin/brakvold\" entry \"\${entry}\")
  string(REPLACE \"@ICON@\" \"${BRAKVOLD_APP_ID}\" entry \"\${entry}\")
  set(path \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/applications/${BRAKVOLD_APP_ID}.desktop\")
  message(STATUS \"Installing: \${path}\")
  file(WRITE \"\${path}\" \"\${entry}\")
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${path}\")")
foreach(size 48 64 128 256)
  install(FILES assets/desktop/icon-${size}.png DESTINATION share/icons/hicolor/${size}x${size}/apps
    RENAME ${BRAKVOLD_APP_ID}.png)
endforeach()
