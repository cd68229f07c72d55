# zyn_data_files(DESTINATION <folder> FILES <files...>)
# Ships data files the programs read at run time (help pages, key tables, the licence text).
# They are copied beside the programs in the build tree, so that a program run from there
# finds them, and installed under <prefix>/share/zyn; <folder> is the same relative folder
# in both (empty for the top). The programs look for them with FindDataFile (common/).
include(GNUInstallDirs)
set(ZYN_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/zyn)

function(zyn_data_files)
  cmake_parse_arguments(ARG "" "DESTINATION" "FILES" ${ARGN})
  set(sub "")
  if(ARG_DESTINATION)
    set(sub "/${ARG_DESTINATION}")
  endif()
  foreach(file IN LISTS ARG_FILES)
    get_filename_component(name ${file} NAME)
    # A copy made at configure time is made again whenever its source changes.
    configure_file(${file} ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}${sub}/${name} COPYONLY)
  endforeach()
  install(FILES ${ARG_FILES} DESTINATION ${ZYN_INSTALL_DATADIR}${sub})
endfunction()
