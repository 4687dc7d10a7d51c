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
add_library(Brindlemoor SHARED ${BM_WINDOWS_SOURCES})
add_dependencies(Brindlemoor scripthookv_implib)
set_target_properties(Brindlemoor PROPERTIES PREFIX "" SUFFIX ".asi" OUTPUT_NAME "Brindlemoor")
target_link_libraries(Brindlemoor PRIVATE brindlemoor_core ${BM_SHV_IMPLIB})
target_link_options(Brindlemoor PRIVATE -static -static-libgcc -static-libstdc++ -Wl,--exclude-all-symbols)
bm_warnings(Brindlemoor)

include(${CMAKE_CURRENT_LIST_DIR}/windows_runner.cmake)
