# Writes the version header at build time: the project's version and, in a git checkout, the
# commit. The file is rewritten only when its text changes, so a build without a new commit
# compiles nothing again.
#   cmake -DVERSION=x.y.z -DQUELLE=<source dir> -DZIEL=<header> -P version.cmake
set(commit "")
find_program(GIT git)
if(GIT AND EXISTS "${QUELLE}/.git")
  execute_process(COMMAND "${GIT}" -C "${QUELLE}" rev-parse --short=12 HEAD
                  OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE rc ERROR_QUIET)
  if(NOT rc EQUAL 0)
    set(commit "")
  endif()
endif()
set(text "// Written by dist/version.cmake at build time.\n#pragma once\n#define ZEBO_VERSION \"${VERSION}\"\n#define ZEBO_COMMIT \"${commit}\"\n")
set(alt "")
if(EXISTS "${ZIEL}")
  file(READ "${ZIEL}" alt)
endif()
if(NOT alt STREQUAL text)
  file(WRITE "${ZIEL}" "${text}")
endif()
