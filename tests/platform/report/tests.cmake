# The document exports read back by independent readers: LibreOffice
# (converting each file to PDF, read with pdftotext) and Debian's strict
# Python readers (openpyxl, python-docx, odfpy).
add_executable(report_export_sample ${CMAKE_CURRENT_SOURCE_DIR}/platform/report/office/ExportSample.cpp)
target_link_libraries(report_export_sample PRIVATE kelvor_forms)
target_compile_options(report_export_sample PRIVATE -Wall -Wextra)
add_test(NAME report.office_readers
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/platform/report/office/check_exports.py
          $<TARGET_FILE:report_export_sample>)
set_tests_properties(report.office_readers PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
