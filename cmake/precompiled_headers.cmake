# SPDX-License-Identifier: MIT
# Parsing Qt's and GoogleTest's headers takes most of the compile time, so
# they are precompiled, once per kind of target: every target of a kind is
# compiled alike and reuses the headers of the first. The core precompiles
# nothing (core_guard.cmake). Builds made once, such as the release and fuzz
# builds, need not precompile; GCC 12 also takes some string copies in the
# tests for overflows at -O3 when GoogleTest's headers come first.

set(ZANDREL_QT_HEADERS
  <QAbstractButton> <QApplication> <QCheckBox> <QComboBox> <QFileInfo> <QGroupBox> <QKeyEvent> <QLabel>
  <QLineEdit> <QPlainTextEdit> <QRadioButton> <QString> <QTableView> <QTextEdit> <QWidget>)
set(ZANDREL_TEST_HEADERS <gmock/gmock.h> <gtest/gtest.h>)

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
