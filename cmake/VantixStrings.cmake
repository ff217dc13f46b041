# The string tables of the localization subsystem: one text file per language under
# src/localization/strings/, turned into C++ tables by a small host tool at build time.
set(_vantix_strings_dir "${PROJECT_SOURCE_DIR}/src/localization/strings")
# Language identifier = file; the identifiers are those the texts are looked up under.
set(_vantix_string_files
  3082=${_vantix_strings_dir}/spanish.txt
  1033=${_vantix_strings_dir}/english.txt
  1040=${_vantix_strings_dir}/italian.txt
  1036=${_vantix_strings_dir}/french.txt
  1031=${_vantix_strings_dir}/german.txt
  2070=${_vantix_strings_dir}/portuguese.txt)
set(_vantix_string_depends "")
foreach(pair IN LISTS _vantix_string_files)
  string(REGEX REPLACE "^[0-9]+=" "" file "${pair}")
  list(APPEND _vantix_string_depends "${file}")
endforeach()

add_executable(vantix_make_string_tables
  "${PROJECT_SOURCE_DIR}/src/localization/generator/make_string_tables.cpp"
  "${PROJECT_SOURCE_DIR}/src/platform/text_encoding.cpp")
target_include_directories(vantix_make_string_tables PRIVATE "${PROJECT_SOURCE_DIR}/src")

set(_vantix_string_tables "${CMAKE_CURRENT_BINARY_DIR}/localization/string_tables_data.cpp")
add_custom_command(
  OUTPUT "${_vantix_string_tables}"
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_CURRENT_BINARY_DIR}/localization"
  COMMAND vantix_make_string_tables "${_vantix_string_tables}" ${_vantix_string_files}
  DEPENDS vantix_make_string_tables ${_vantix_string_depends}
  COMMENT "Building the string tables"
  VERBATIM)
target_sources(vantix_localization PRIVATE "${_vantix_string_tables}")
