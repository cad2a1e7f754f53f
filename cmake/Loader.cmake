# The program-loader stage: its own small executable built from src/loader/,
# turned into a byte array (with its size) that the console program carries.
#
# Run as a script (cmake -DEMBED_INPUT=... -DEMBED_OUTPUT=... -P Loader.cmake),
# this file writes that byte array.

if(CMAKE_SCRIPT_MODE_FILE)
  file(READ "${EMBED_INPUT}" hex HEX)
  string(LENGTH "${hex}" hex_length)
  math(EXPR byte_count "${hex_length} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f])"
         "\\1\n" hex "${hex}")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  file(WRITE "${EMBED_OUTPUT}.tmp"
       "// Generated from the loader stage executable; do not edit.\n"
       "#include \"loader/loader_image.h\"\n\n"
       "alignas(16) const unsigned char varrowLoaderImage[] = {\n${bytes}\n};\n"
       "const unsigned int varrowLoaderImageSize = ${byte_count};\n")
  file(RENAME "${EMBED_OUTPUT}.tmp" "${EMBED_OUTPUT}")
  return()
endif()

file(GLOB LOADER_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/loader/*.cpp)
add_executable(varrow_loader ${LOADER_SOURCES})
target_include_directories(varrow_loader PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(varrow_loader PRIVATE varrow_platform)
# Small: only what the stage uses, no symbols, no libraries it does not call.
target_compile_options(varrow_loader PRIVATE -ffunction-sections -fdata-sections)
target_link_options(varrow_loader PRIVATE -s -Wl,--gc-sections -Wl,--as-needed)

set(LOADER_IMAGE_SOURCE ${CMAKE_BINARY_DIR}/generated/loader_image.cpp)
add_custom_command(
  OUTPUT ${LOADER_IMAGE_SOURCE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND ${CMAKE_COMMAND} -DEMBED_INPUT=$<TARGET_FILE:varrow_loader> -DEMBED_OUTPUT=${LOADER_IMAGE_SOURCE}
          -P ${CMAKE_CURRENT_LIST_FILE}
  DEPENDS varrow_loader ${CMAKE_CURRENT_LIST_FILE}
  COMMENT "Embedding the loader stage"
  VERBATIM)
target_sources(varrow_console PRIVATE ${LOADER_IMAGE_SOURCE})
