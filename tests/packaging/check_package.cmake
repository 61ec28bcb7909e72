# Installs the build into a temporary prefix and packs it as a .deb in a
# temporary folder, then checks what both hold and that the desktop entry
# and the AppStream file validate. Run by CTest with -DBUILD_DIR=...
if(NOT BUILD_DIR)
  message(FATAL_ERROR "BUILD_DIR is not set")
endif()
set(temp_root "$ENV{TMPDIR}")
if(NOT temp_root)
  set(temp_root /tmp)
endif()
string(RANDOM LENGTH 12 suffix)
set(work "${temp_root}/zandrel-package-${suffix}")
file(MAKE_DIRECTORY "${work}")

set(expected_files
  bin/zandrel
  share/applications/org.zandrel.Zandrel.desktop
  share/metainfo/org.zandrel.Zandrel.metainfo.xml
  share/icons/hicolor/scalable/apps/zandrel.svg
  share/icons/hicolor/32x32/apps/zandrel.png)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    file(REMOVE_RECURSE "${work}")
    message(FATAL_ERROR "${ARGN} failed (${result}):\n${output}")
  endif()
  set(run_output "${output}" PARENT_SCOPE)
endfunction()

function(fail text)
  file(REMOVE_RECURSE "${work}")
  message(FATAL_ERROR "${text}")
endfunction()

run(${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${work}/prefix")
foreach(file ${expected_files})
  if(NOT EXISTS "${work}/prefix/${file}")
    fail("cmake --install did not put ${file} under the prefix")
  endif()
endforeach()

find_program(desktop_file_validate desktop-file-validate)
if(desktop_file_validate)
  run(${desktop_file_validate} "${work}/prefix/share/applications/org.zandrel.Zandrel.desktop")
endif()
find_program(appstreamcli appstreamcli)
if(appstreamcli)
  run(${appstreamcli} validate --no-net "${work}/prefix/share/metainfo/org.zandrel.Zandrel.metainfo.xml")
endif()

find_program(dpkg_deb dpkg-deb)
if(dpkg_deb)
  run(${CMAKE_COMMAND} -E chdir "${work}" cpack --config "${BUILD_DIR}/CPackConfig.cmake" -B "${work}/deb")
  file(GLOB packages "${work}/deb/zandrel_*.deb")
  list(LENGTH packages count)
  if(NOT count EQUAL 1)
    fail("cpack made ${count} packages: ${packages}")
  endif()
  run(${dpkg_deb} --contents ${packages})
  foreach(file ${expected_files})
    if(NOT run_output MATCHES "\\./usr/${file}")
      fail("the package lacks /usr/${file}:\n${run_output}")
    endif()
  endforeach()
  run(${dpkg_deb} --field ${packages} Depends)
  foreach(runtime libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins)
    if(NOT run_output MATCHES "${runtime}")
      fail("the package does not depend on ${runtime}: ${run_output}")
    endif()
  endforeach()
endif()

file(REMOVE_RECURSE "${work}")
