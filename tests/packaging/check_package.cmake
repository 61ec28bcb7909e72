# SPDX-License-Identifier: MIT
# Installs the build into a temporary prefix and packs it as a .deb in a
# temporary folder, then checks what both hold, that the desktop entry and
# the AppStream file validate, that the manual page renders and names every
# option, that the copyright file carries LICENSE and the changelog the
# version, and that lintian finds nothing to warn about.
# Run by CTest with -DBUILD_DIR=... -DSOURCE_DIR=... -DVERSION=...
foreach(variable BUILD_DIR SOURCE_DIR VERSION)
  if(NOT ${variable})
    message(FATAL_ERROR "${variable} is not set")
  endif()
endforeach()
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
  share/mime/packages/org.zandrel.Zandrel.xml
  share/icons/hicolor/scalable/apps/zandrel.svg
  share/icons/hicolor/32x32/apps/zandrel.png
  share/man/man1/zandrel.1.gz
  share/doc/zandrel/copyright
  share/doc/zandrel/changelog.gz)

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
# The MIME type the desktop entry names is the one the package installs, and
# the MIME database takes *.R20 files for it.
file(READ "${work}/prefix/share/applications/org.zandrel.Zandrel.desktop" desktop_entry)
if(NOT desktop_entry MATCHES "\nExec=zandrel %f\n" OR NOT desktop_entry MATCHES "\nMimeType=application/x-zandrel-profile;application/x-gdtf;\n")
  fail("the desktop entry does not take a file of type application/x-zandrel-profile")
endif()
find_program(update_mime_database update-mime-database)
if(update_mime_database)
  run(${update_mime_database} -V "${work}/prefix/share/mime")
  if(run_output MATCHES "[Ww]arning|[Ee]rror")
    fail("update-mime-database complained:\n${run_output}")
  endif()
  file(READ "${work}/prefix/share/mime/globs2" globs)
  if(NOT globs MATCHES "application/x-zandrel-profile:\\*\\.r20")
    fail("the MIME database does not give *.r20 to application/x-zandrel-profile:\n${globs}")
  endif()
  if(NOT globs MATCHES "application/x-gdtf:\\*\\.gdtf")
    fail("the MIME database does not give *.gdtf to application/x-gdtf:\n${globs}")
  endif()
endif()
find_program(appstreamcli appstreamcli)
if(appstreamcli)
  run(${appstreamcli} validate --no-net "${work}/prefix/share/metainfo/org.zandrel.Zandrel.metainfo.xml")
endif()

# The manual page renders without a warning, has the sections of a command's
# page, is of this version and names every option the program's help lists.
find_program(man man)
if(man)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env MANWIDTH=80 ${man} --warnings -l
      "${work}/prefix/share/man/man1/zandrel.1.gz"
    RESULT_VARIABLE result OUTPUT_VARIABLE manual ERROR_VARIABLE warnings)
  if(NOT result EQUAL 0 OR NOT warnings STREQUAL "")
    fail("man -l of the manual page failed (${result}):\n${warnings}")
  endif()
  foreach(section NAME SYNOPSIS DESCRIPTION OPTIONS FILES ENVIRONMENT "EXIT STATUS")
    if(NOT manual MATCHES "\n${section}\n")
      fail("the manual page has no section ${section}:\n${manual}")
    endif()
  endforeach()
  if(NOT manual MATCHES "Zandrel ${VERSION}")
    fail("the manual page is not of version ${VERSION}:\n${manual}")
  endif()
  string(REGEX MATCH "\nOPTIONS\n(.*)\nFILES\n" options_section "${manual}")
  run("${work}/prefix/bin/zandrel" --help)
  string(REGEX MATCHALL "--[a-z-]+" options "${run_output}")
  foreach(option ${options})
    if(NOT options_section MATCHES "${option}")
      fail("zandrel --help lists ${option}, the manual page's OPTIONS do not:\n${manual}")
    endif()
  endforeach()
endif()

# Debian's machine-readable copyright format, with the holders and the whole
# license text of LICENSE.
file(READ "${work}/prefix/share/doc/zandrel/copyright" copyright)
foreach(field "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
    "\n\nFiles: \\*\n" "\nLicense: Expat\n")
  if(NOT copyright MATCHES "${field}")
    fail("the copyright file lacks the field ${field}:\n${copyright}")
  endif()
endforeach()
file(STRINGS "${SOURCE_DIR}/LICENSE" license_lines REGEX .)
list(POP_FRONT license_lines)  # the title
list(POP_FRONT license_lines copyright_line)
string(REPLACE "Copyright (c) " "Copyright: " copyright_line "${copyright_line}")
string(FIND "${copyright}" "\n${copyright_line}\n" found)
if(found EQUAL -1)
  fail("the copyright file lacks '${copyright_line}':\n${copyright}")
endif()
foreach(line ${license_lines})
  string(FIND "${copyright}" "\n ${line}\n" found)
  if(found EQUAL -1)
    fail("the copyright file lacks the license line '${line}':\n${copyright}")
  endif()
endforeach()

# A Debian changelog whose latest entry is this version.
find_program(gzip gzip)
find_program(dpkg_parsechangelog dpkg-parsechangelog)
if(gzip AND dpkg_parsechangelog)
  run(${gzip} -dc "${work}/prefix/share/doc/zandrel/changelog.gz")
  file(WRITE "${work}/changelog" "${run_output}")
  execute_process(COMMAND ${dpkg_parsechangelog} -l "${work}/changelog" -S Version
    RESULT_VARIABLE result OUTPUT_VARIABLE changelog_version ERROR_VARIABLE changelog_errors
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT result EQUAL 0 OR NOT changelog_errors STREQUAL "" OR NOT changelog_version STREQUAL VERSION)
    fail("the changelog's latest entry is '${changelog_version}', not ${VERSION}:\n${changelog_errors}")
  endif()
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
  foreach(runtime libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins libpugixml1v5)
    if(NOT run_output MATCHES "${runtime}")
      fail("the package does not depend on ${runtime}: ${run_output}")
    endif()
  endforeach()
  # Each package once: the names before any version or alternative.
  string(REGEX REPLACE "\\([^)]*\\)" "" depends_names "${run_output}")
  string(REGEX REPLACE "[ \t\r\n]" "" depends_names "${depends_names}")
  string(REPLACE "|" "," depends_names "${depends_names}")
  string(REPLACE "," ";" depends_names "${depends_names}")
  set(depends_seen "")
  foreach(name ${depends_names})
    list(FIND depends_seen "${name}" seen_at)
    if(NOT seen_at EQUAL -1)
      fail("the package names ${name} twice in Depends: ${run_output}")
    endif()
    list(APPEND depends_seen ${name})
  endforeach()

  # As a distribution's reviewer checks it: no error and no warning.
  find_program(lintian lintian)
  if(lintian)
    execute_process(COMMAND ${lintian} --fail-on error,warning ${packages}
      RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0 OR output MATCHES "(^|\n)[EW]: ")
      fail("lintian finds fault with the package (${result}):\n${output}")
    endif()
  endif()
endif()

file(REMOVE_RECURSE "${work}")
