# SPDX-License-Identifier: MIT
# The one-way include check as a test: run by CTest with -DSOURCE_DIR=...
cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/include_direction.cmake)
zandrel_require_one_way_includes(${SOURCE_DIR})
message(STATUS "the folders of ${SOURCE_DIR} include each other one way")
