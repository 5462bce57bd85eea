# Sources are picked up by folder, so that adding a file needs no edit here.
# A file in a folder named `forms` (link/forms/, platform/report/forms/, ...)
# is window code on Qt Widgets; every other file is code without widgets.

# kelvor_split_forms(<files> <plain var> <forms var>)
# Splits a list of files into those outside and those inside a forms/ folder.
function(kelvor_split_forms files plain_var forms_var)
  set(plain)
  set(forms)
  foreach(file IN LISTS files)
    if(file MATCHES "/forms/[^/]*$")
      list(APPEND forms ${file})
    else()
      list(APPEND plain ${file})
    endif()
  endforeach()
  set(${plain_var} ${plain} PARENT_SCOPE)
  set(${forms_var} ${forms} PARENT_SCOPE)
endfunction()

# kelvor_static_library(<name> SOURCES <file>... DEPS <target>...)
function(kelvor_static_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  target_compile_options(${name} PRIVATE -Wall -Wextra)
endfunction()

# kelvor_libraries(DOMAIN <name> FORMS <name> DIRS <dir>... [EXCLUDE <file>...]
#                  DOMAIN_DEPS <target>... FORMS_DEPS <target>...)
# Two static libraries from the listed folders: the files directly in each
# folder make the domain library, those in its forms/ sub-folder the forms
# library.
function(kelvor_libraries)
  cmake_parse_arguments(ARG "" "DOMAIN;FORMS" "DIRS;EXCLUDE;DOMAIN_DEPS;FORMS_DEPS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB found CONFIGURE_DEPENDS
      ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.h
      ${CMAKE_SOURCE_DIR}/${dir}/forms/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/forms/*.h)
    list(APPEND sources ${found})
  endforeach()
  foreach(file IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${file})
  endforeach()
  kelvor_split_forms("${sources}" domain forms)
  kelvor_static_library(${ARG_DOMAIN} SOURCES ${domain} DEPS ${ARG_DOMAIN_DEPS})
  kelvor_static_library(${ARG_FORMS} SOURCES ${forms} DEPS ${ARG_FORMS_DEPS})
endfunction()

# kelvor_test(<name> DIR <dir> DEPS <target>...)
# One GoogleTest executable per test folder.
function(kelvor_test name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}/tests.cmake)
    include(${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}/tests.cmake)
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE kelvor_test_support ${ARG_DEPS})
  target_compile_options(${name} PRIVATE -Wall -Wextra)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KELVOR_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()
