# SPDX-License-Identifier: MIT
# Runs the program with --version, --help, an unknown option and the
# imports where no window system can be reached, and checks status and both
# output streams. Run by CTest with -DPROGRAM=... -DVERSION=... -DWORK=...
foreach(variable PROGRAM VERSION WORK)
  if(NOT ${variable})
    message(FATAL_ERROR "${variable} is not set")
  endif()
endforeach()
unset(ENV{DISPLAY})
unset(ENV{WAYLAND_DISPLAY})
unset(ENV{QT_QPA_PLATFORM})

# Checks one run: its status, its standard output and error against
# regular expressions.
function(expect option status output_pattern error_pattern)
  separate_arguments(option UNIX_COMMAND "${option}")
  execute_process(COMMAND ${PROGRAM} ${option} RESULT_VARIABLE result
    OUTPUT_VARIABLE output ERROR_VARIABLE error TIMEOUT 20)
  if(NOT result STREQUAL status OR NOT output MATCHES "${output_pattern}" OR NOT error MATCHES "${error_pattern}")
    message(FATAL_ERROR "zandrel ${option}: status ${result} (wanted ${status})\n"
      "standard output:\n${output}\nstandard error:\n${error}")
  endif()
endfunction()

string(REPLACE "." "\\." version_pattern "${VERSION}")
expect(--version 0 "^Zandrel ${version_pattern}\n$" "^$")
expect(--help 0 "^Usage: [^\n]*zandrel \\[options\\] \\[FILE\\]\n.*-v, --version.*FILE" "^$")
expect(--bogus 2 "^$" "^zandrel: Unknown option 'bogus'\\.\nUsage: .*-h, --help")

expect(--help 0 "--import <FILE>.*\\.gdtf.*--mode <NAME>.*--output <FILE.R20>.*--import-all <DIR>.*--output-dir <DIR>" "^$")

# The imports, on a small library of two definitions, one of them broken.
file(REMOVE_RECURSE "${WORK}")
file(WRITE "${WORK}/library/acme/spot.qxf" "<?xml version=\"1.0\"?>\n<!DOCTYPE FixtureDefinition>\n"
  "<FixtureDefinition><Manufacturer>Acme</Manufacturer><Model>Spot 250</Model><Type>Moving Head</Type>"
  "<Channel Name=\"Pan\" Preset=\"PositionPan\"/><Channel Name=\"Dimmer\" Preset=\"IntensityDimmer\"/>"
  "<Mode Name=\"Basic\"><Channel Number=\"0\">Dimmer</Channel></Mode>"
  "<Mode Name=\"Full\"><Channel Number=\"0\">Pan</Channel><Channel Number=\"1\">Dimmer</Channel></Mode>"
  "</FixtureDefinition>\n")
expect("--import ${WORK}/library/acme/spot.qxf --output ${WORK}/spot.R20" 2 "^$" "has 2 modes; choose one with --mode NAME:\n  Basic\n  Full\n$")
expect("--import ${WORK}/library/acme/spot.qxf --mode Full --output ${WORK}/spot.R20" 0 "^Wrote .*spot.R20 \\(mode Full, 2 channel rows\\)\n$" "^$")
file(READ "${WORK}/spot.R20" profile)
if(NOT profile MATCHES "Spot 250")
  message(FATAL_ERROR "the imported profile does not name its model:\n${profile}")
endif()
expect("--import-all ${WORK}/library --output-dir ${WORK}/out" 0 "^Wrote 2 profiles from 1 fixture definitions under" "^$")
if(NOT EXISTS "${WORK}/out/Acme/Spot 250 (Basic).R20" OR NOT EXISTS "${WORK}/out/Acme/Spot 250 (Full).R20")
  message(FATAL_ERROR "--import-all did not write a profile per mode")
endif()
file(WRITE "${WORK}/library/broken.qxf" "<FixtureDefinition>")
expect("--import-all ${WORK}/library --output-dir ${WORK}/out" 1 "Skipped 1:\n  broken.qxf: line 1: " "^$")
expect("--import-all ${WORK}/library" 2 "^$" "--import-all needs --output-dir DIR")

# A FIFO is refused at once, not waited on (a hang would pass the timeout).
execute_process(COMMAND mkfifo "${WORK}/fifo.qxf" RESULT_VARIABLE made)
if(made EQUAL 0)
  expect("--import ${WORK}/fifo.qxf --output ${WORK}/fifo.R20" 3 "^$" "fifo.qxf: it is not a regular file\n$")
  expect("--check ${WORK}/fifo.qxf" 3 "fifo.qxf: it is not a regular file\n$" "^$")
endif()
expect("--check ${WORK}/spot.R20" 0 "^$" "^$")
expect("--check --quiet ${WORK}/spot.R20 ${WORK}/missing.R20" 3 "^[^\n]*missing.R20\n$" "^$")
expect("--check" 2 "^$" "--check needs at least one FILE.R20")
expect(--help 0 "Exit status.*  0  all done.*  1  done in part.*  2  a usage error.*  3  nothing could be done" "^$")
# The other formats: an Open Fixture Library folder beside its schemas, with a
# redirect that is written once, and a .gdtf that is no zip.
set(ofl "${WORK}/ofl/fixtures")
file(WRITE "${ofl}/manufacturers.json" "{\"acme\": {\"name\": \"Acme Lighting\"}}")
file(WRITE "${ofl}/acme/par.json" "{\"name\": \"Par 4\", \"availableChannels\": {\"Red\": {\"capability\": "
  "{\"type\": \"ColorIntensity\", \"color\": \"Red\"}}}, \"modes\": [{\"name\": \"1ch\", \"channels\": [\"Red\"]}]}")
file(WRITE "${ofl}/acme/old-par.json" "{\"name\": \"Old Par\", \"redirectTo\": \"acme/par\"}")
file(WRITE "${WORK}/ofl/schemas/fixture.json" "{\"type\": \"object\"}")
file(WRITE "${WORK}/ofl/bad.gdtf" "not a zip")
expect("--import-all ${WORK}/ofl --output-dir ${WORK}/out2" 1
  "^Wrote 1 profiles from 2 fixture definitions under.*Skipped 1:\n  bad.gdtf: it is no GDTF file" "^$")
if(NOT EXISTS "${WORK}/out2/Acme Lighting/Par 4 (1ch).R20")
  message(FATAL_ERROR "--import-all did not write the Open Fixture Library fixture")
endif()
expect("--import ${ofl}/acme/old-par.json --output ${WORK}/par.R20" 0 "^Wrote .*par.R20 \\(mode 1ch" "^$")
expect("--import ${WORK}/ofl/bad.gdtf --output ${WORK}/bad.R20" 3 "^$"
  "^zandrel: .*bad.gdtf: it is no GDTF file, which is a zip archive: Not a zip archive\n$")
if(EXISTS "${WORK}/bad.R20")
  message(FATAL_ERROR "a file that cannot be imported wrote a profile")
endif()
file(REMOVE_RECURSE "${WORK}")
