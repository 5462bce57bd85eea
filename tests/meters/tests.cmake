# Data files written by an independent writer (Python's struct), compared
# byte for byte with ours and read back by ours.
add_executable(meters_datafile_tool ${CMAKE_CURRENT_SOURCE_DIR}/meters/datafile/DataFileTool.cpp)
target_link_libraries(meters_datafile_tool PRIVATE kelvor_domain)
target_compile_options(meters_datafile_tool PRIVATE -Wall -Wextra)
add_test(NAME meters.datafile_golden
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/meters/datafile/golden_files.py
          $<TARGET_FILE:meters_datafile_tool>)
set_tests_properties(meters.datafile_golden PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")

# The hourly statistics and error accounting of a meter, compared with an
# independent reading of them on generated fixtures of several days.
add_executable(meters_statement_tool ${CMAKE_CURRENT_SOURCE_DIR}/meters/statements/StatementTool.cpp)
target_link_libraries(meters_statement_tool PRIVATE kelvor_domain)
target_compile_options(meters_statement_tool PRIVATE -Wall -Wextra)
add_test(NAME meters.hourly_reference
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/meters/statements/hourly_reference.py
          $<TARGET_FILE:meters_statement_tool>)
set_tests_properties(meters.hourly_reference PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
