# Statements we write, read by Python's standard library (seal recomputed)
# and by xmllint.
add_executable(export_zelt_tool ${CMAKE_CURRENT_SOURCE_DIR}/export/zelt/ZeltTool.cpp)
target_link_libraries(export_zelt_tool PRIVATE kelvor_domain)
target_compile_options(export_zelt_tool PRIVATE -Wall -Wextra)
add_test(NAME export.zelt_python
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/export/zelt/check_zelt_files.py
          $<TARGET_FILE:export_zelt_tool> ${CMAKE_SOURCE_DIR}/resources/zelt)
set_tests_properties(export.zelt_python PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
