# Files we write, read by python3-olefile; a file written by another writer,
# read by us.
add_executable(meterdb_database_tool ${CMAKE_CURRENT_SOURCE_DIR}/meterdb/olefile/DatabaseTool.cpp)
target_link_libraries(meterdb_database_tool PRIVATE kelvor_domain)
target_compile_options(meterdb_database_tool PRIVATE -Wall -Wextra)
add_test(NAME meterdb.olefile
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/meterdb/olefile/check_with_olefile.py
          $<TARGET_FILE:meterdb_database_tool>)
set_tests_properties(meterdb.olefile PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
# The older INI list converted as the program's start does, read back by python3-olefile.
add_test(NAME meterdb.ini_conversion
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/meterdb/olefile/check_conversion.py
          $<TARGET_FILE:meterdb_database_tool>)
set_tests_properties(meterdb.ini_conversion PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
# Damaged databases made by the writer of the olefile check: each is named
# where it is damaged, or refused whole, and kept before it is written anew.
add_test(NAME meterdb.damaged_files
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/meterdb/olefile/check_damaged.py
          $<TARGET_FILE:meterdb_database_tool>)
set_tests_properties(meterdb.damaged_files PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
