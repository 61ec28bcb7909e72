# SPDX-License-Identifier: MIT
# Runs the program with --version, --help and an unknown option where no
# window system can be reached, and checks status and both output streams.
# Run by CTest with -DPROGRAM=... -DVERSION=...
foreach(variable PROGRAM VERSION)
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
