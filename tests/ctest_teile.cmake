# Read by ctest (TEST_INCLUDE_FILES) before it runs: splits the two large test programs into
# one ctest entry per part, so that `ctest -j` runs the parts side by side. The unit tests are
# split by test suite; the case tables by table (and the reca themes and sort tables each by
# their own), as the runner names its cases "<table>_<title>". The including file sets
# ZEBO_UNIT and ZEBO_CLI to the two programs and ZEBO_ZEBO to the zebo they are to start
# (passed as $ZEBO_EXE: a sanitized build runs the test programs of the plain one). The case
# tables' parts carry the label "fall".

# zebo_teile(EXE PREFIX CLI): one test PREFIX_<part> per part of EXE's test list.
function(zebo_teile exe praefix cli)
  # $ZEBO_PRUEFLING, when ctest starts, names another zebo for the case tables: `make
  # test-build` runs them against the zebo that ships.
  set(zebo "${ZEBO_ZEBO}")
  if(cli AND DEFINED ENV{ZEBO_PRUEFLING})
    set(zebo "$ENV{ZEBO_PRUEFLING}")
  endif()
  execute_process(COMMAND ${exe} --gtest_list_tests OUTPUT_VARIABLE liste RESULT_VARIABLE rc
                  ERROR_QUIET)
  if(NOT rc EQUAL 0)
    # Not built, or it fails to start: one entry that runs it whole and shows why.
    add_test(${praefix} ${exe})
    set_tests_properties(${praefix} PROPERTIES ENVIRONMENT "ZEBO_EXE=${zebo}")
    if(cli)
      set_tests_properties(${praefix} PROPERTIES LABELS fall)
    endif()
    return()
  endif()
  string(REPLACE "\n" ";" zeilen "${liste}")
  set(teile "")
  foreach(zeile IN LISTS zeilen)
    if(NOT cli AND zeile MATCHES "^([^ ]+)\\.$")
      list(APPEND teile "${CMAKE_MATCH_1}")
    elseif(cli AND zeile MATCHES "^  Lauf/((reca|sort)_[^_ ]+|[^_ ]+)_")
      list(APPEND teile "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES teile)
  foreach(teil IN LISTS teile)
    if(cli)
      set(filter "*Lauf/${teil}_*")
    else()
      set(filter "${teil}.*")
    endif()
    string(REPLACE "/" "_" name "${praefix}_${teil}")
    add_test(${name} ${exe} --gtest_filter=${filter})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "ZEBO_EXE=${zebo}")
    if(cli)
      set_tests_properties(${name} PROPERTIES LABELS fall)
    endif()
    # The long parts start first, so that the short ones fill the other cores around them.
    list(FIND ZEBO_LANGE_TEILE ${name} lang)
    if(NOT lang EQUAL -1)
      set_tests_properties(${name} PROPERTIES COST 1000)
    endif()
    if(name MATCHES "${ZEBO_EINMAL_TEILE}")
      set_tests_properties(${name} PROPERTIES LABELS einmal)
    endif()
  endforeach()
endfunction()

set(ZEBO_LANGE_TEILE unit_IoFehler unit_Ausgabeweg unit_Sort cli_reca_svg cli_frontend cli_hilfe)
# Parts whose faults do not depend on how the code was compiled run in the plain build only
# (label "einmal", which `make test-san` leaves out): the reference's examples (their output
# against the text; the code they run is the reca case tables' too), and the quiet runs of
# every module (the messages without counts; the sanitized build runs every module through
# the same calls and faults in unit_IoFehler).
set(ZEBO_EINMAL_TEILE "^unit_(RecaReferenz.+|Zaehlungen)$")
zebo_teile(${ZEBO_UNIT} unit FALSE)
zebo_teile(${ZEBO_CLI} cli TRUE)
