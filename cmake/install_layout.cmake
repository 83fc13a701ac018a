# The installed game's folders below its prefix, named once for the install rules and for the
# lookup in src/app/install_layout.cpp, which every build compiles (the web build's too).
set(BRAKVOLD_INSTALL_DATADIR share/brakvold)
set(BRAKVOLD_INSTALL_MODULEDIR lib/brakvold)
set_source_files_properties(src/app/install_layout.cpp PROPERTIES COMPILE_DEFINITIONS
  "BRAKVOLD_INSTALL_DATADIR=\"${BRAKVOLD_INSTALL_DATADIR}\";BRAKVOLD_INSTALL_MODULEDIR=\"${BRAKVOLD_INSTALL_MODULEDIR}\"")
