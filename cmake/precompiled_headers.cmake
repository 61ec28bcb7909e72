# SPDX-License-Identifier: MIT
# Parsing Qt's and GoogleTest's headers takes most of the compile time, so
# they are precompiled, once per kind of target: every target of a kind is
# compiled alike and reuses the headers of the first. The core precompiles
# nothing (core_guard.cmake). Builds made once, such as the release and fuzz
# builds, need not precompile.

set(ZANDREL_QT_HEADERS
  <QAbstractButton> <QApplication> <QCheckBox> <QComboBox> <QFileInfo> <QGroupBox> <QKeyEvent> <QLabel>
  <QLineEdit> <QPlainTextEdit> <QRadioButton> <QString> <QTableView> <QTextEdit> <QWidget>)
set(ZANDREL_TEST_HEADERS <gmock/gmock.h> <gtest/gtest.h>)

# GCC 12, optimising, takes string copies in the tests for overflows (false
# stringop-overflow and array-bounds warnings, its bugs 105329 and 105651)
# when the standard headers come in a precompiled header; compiled with each
# test they give none. So there the tests precompile nothing.
set(ZANDREL_PRECOMPILE_TESTS ${ZANDREL_PRECOMPILE_HEADERS})
string(TOUPPER "${CMAKE_BUILD_TYPE}" _zandrel_build_type)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13
   AND " ${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${_zandrel_build_type}} " MATCHES " -O([1-9sz]|fast)")
  set(ZANDREL_PRECOMPILE_TESTS OFF)
endif()

function(zandrel_precompile target kind)
  if(NOT ZANDREL_PRECOMPILE_HEADERS)
    return()
  endif()
  get_property(first GLOBAL PROPERTY ZANDREL_PRECOMPILED_${kind})
  if(first)
    target_precompile_headers(${target} REUSE_FROM ${first})
  else()
    target_precompile_headers(${target} PRIVATE ${ARGN})
    set_property(GLOBAL PROPERTY ZANDREL_PRECOMPILED_${kind} ${target})
  endif()
endfunction()
