# The shipped plug-in: Brindlemoor.asi, a DLL importing the script hook by decorated names.
find_program(BM_DLLTOOL NAMES x86_64-w64-mingw32-dlltool REQUIRED)
set(BM_SHV_IMPLIB ${CMAKE_BINARY_DIR}/libScriptHookV.a)
add_custom_command(
    OUTPUT ${BM_SHV_IMPLIB}
    COMMAND ${BM_DLLTOOL} -d ${CMAKE_SOURCE_DIR}/cmake/ScriptHookV.def -l ${BM_SHV_IMPLIB}
    DEPENDS ${CMAKE_SOURCE_DIR}/cmake/ScriptHookV.def
    COMMENT "Import library for ScriptHookV.dll")
add_custom_target(scripthookv_implib DEPENDS ${BM_SHV_IMPLIB})

file(GLOB BM_WINDOWS_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/windows/*.cpp)
list(APPEND BM_WINDOWS_SOURCES ${CMAKE_SOURCE_DIR}/src/app/dll_main_windows.cpp)
add_library(Brindlemoor SHARED ${BM_WINDOWS_SOURCES})
add_dependencies(Brindlemoor scripthookv_implib)
set_target_properties(Brindlemoor PROPERTIES PREFIX "" SUFFIX ".asi" OUTPUT_NAME "Brindlemoor")
target_link_libraries(Brindlemoor PRIVATE brindlemoor_core ${BM_SHV_IMPLIB})
target_link_options(Brindlemoor PRIVATE -static -static-libgcc -static-libstdc++ -Wl,--exclude-all-symbols)
bm_warnings(Brindlemoor)

# The version resource (the file's properties in Windows), compiled by windres.
# Written at build time with the build id (bm_build_info, see CMakeLists.txt).
enable_language(RC)
set_source_files_properties(${BM_VERSION_RC} PROPERTIES GENERATED TRUE)
target_sources(Brindlemoor PRIVATE ${BM_VERSION_RC})
add_dependencies(Brindlemoor bm_build_info)

# The release package: `cmake --build --preset windows --target package` makes
# build/windows/Brindlemoor-VERSION.zip with the plug-in at the zip's top level, and in
# Brindlemoor/ the players' README, the changelog and an example save file with comments in
# Brindlemoor/example/, so that a player who unpacks the whole zip into the game folder never
# overwrites the business kept there or another mod's texts. The texts
# get Windows line breaks.
foreach(text README.txt Brindlemoor.ini)
    configure_file(${CMAKE_SOURCE_DIR}/package/${text} ${CMAKE_BINARY_DIR}/package/${text} @ONLY NEWLINE_STYLE CRLF)
endforeach()
configure_file(${CMAKE_SOURCE_DIR}/CHANGELOG.md ${CMAKE_BINARY_DIR}/package/CHANGELOG.md COPYONLY)
# Beside the .asi only the plug-in itself: the texts and the example go into a folder named after
# it, so unpacking into the game folder replaces no other mod's README.txt or CHANGELOG.md.
install(TARGETS Brindlemoor RUNTIME DESTINATION . LIBRARY DESTINATION .)
install(FILES ${CMAKE_BINARY_DIR}/package/README.txt ${CMAKE_BINARY_DIR}/package/CHANGELOG.md DESTINATION Brindlemoor)
install(FILES ${CMAKE_BINARY_DIR}/package/Brindlemoor.ini DESTINATION Brindlemoor/example)
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME Brindlemoor-${PROJECT_VERSION})
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
include(CPack)

include(${CMAKE_CURRENT_LIST_DIR}/windows_runner.cmake)
