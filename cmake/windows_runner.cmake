# The runner: the built Brindlemoor.asi played as the game runs it. ScriptHookV.dll is the
# simulator's script host built for Windows, exporting the script hook's operations under their
# decorated names; brindlemoor-runner.exe stands in for the game's executable, loads the plug-in
# with LoadLibrary and runs its script main on a fibre (tests/sim/check_windows_runner.sh).
file(GLOB_RECURSE BM_RUNNER_SIM_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/sim/*.cpp)
# The simulator's own main, the linked plug-in, the script thread and the POSIX temporary
# directory have Windows counterparts in sim/windows/; the pictures (FreeType, libpng) are drawn
# on Linux only.
list(FILTER BM_RUNNER_SIM_SOURCES EXCLUDE REGEX
     "/sim/(main|session/linked_plugin|script_host/script_thread|session/temp_directory_posix)\\.cpp$|/sim/windows/runner/|/sim/pictures/")

add_library(brindlemoor_runner_sim OBJECT ${BM_RUNNER_SIM_SOURCES})
target_include_directories(brindlemoor_runner_sim PRIVATE ${CMAKE_SOURCE_DIR}/sim ${CMAKE_SOURCE_DIR}/sim/windows
                                                          ${CMAKE_SOURCE_DIR}/src)
bm_warnings(brindlemoor_runner_sim)

# The simulator's calls into the plug-in, forwarded to the loaded DLL (sim/windows/plugin_forwarders.h).
find_program(BM_CXXFILT NAMES x86_64-w64-mingw32-c++filt c++filt REQUIRED)
set(BM_FORWARDERS ${CMAKE_BINARY_DIR}/generated/plugin_forwarders.cpp)
add_custom_command(
    OUTPUT ${BM_FORWARDERS}
    COMMAND ${CMAKE_SOURCE_DIR}/cmake/plugin_forwarders.sh ${CMAKE_NM} ${BM_CXXFILT} ${BM_FORWARDERS}
            $<TARGET_OBJECTS:brindlemoor_runner_sim>
    DEPENDS brindlemoor_runner_sim $<TARGET_OBJECTS:brindlemoor_runner_sim> ${CMAKE_SOURCE_DIR}/cmake/plugin_forwarders.sh
    COMMAND_EXPAND_LISTS
    COMMENT "Forwarders from the runner to the loaded plug-in")

add_library(ScriptHookV_runner SHARED $<TARGET_OBJECTS:brindlemoor_runner_sim> ${BM_FORWARDERS}
                                      ${CMAKE_SOURCE_DIR}/sim/windows/script_hook_exports.def)
set_target_properties(ScriptHookV_runner PROPERTIES PREFIX "" OUTPUT_NAME "ScriptHookV")
target_include_directories(ScriptHookV_runner PRIVATE ${CMAKE_SOURCE_DIR}/sim/windows)
target_link_options(ScriptHookV_runner PRIVATE -static -static-libgcc -static-libstdc++)
bm_warnings(ScriptHookV_runner)

add_executable(brindlemoor-runner ${CMAKE_SOURCE_DIR}/sim/windows/runner/runner_main.cpp)
target_include_directories(brindlemoor-runner PRIVATE ${CMAKE_SOURCE_DIR}/sim/windows)
target_link_libraries(brindlemoor-runner PRIVATE ScriptHookV_runner)
target_link_options(brindlemoor-runner PRIVATE -static -static-libgcc -static-libstdc++)
bm_warnings(brindlemoor-runner)

# A plug-in that does not unregister its script main when unloaded, which the runner must report.
add_library(brindlemoor_sticky_plugin SHARED ${CMAKE_SOURCE_DIR}/tests/sim/windows/sticky_plugin.cpp)
add_dependencies(brindlemoor_sticky_plugin scripthookv_implib)
set_target_properties(brindlemoor_sticky_plugin PROPERTIES PREFIX "" SUFFIX ".asi" OUTPUT_NAME "StickyPlugin")
target_link_libraries(brindlemoor_sticky_plugin PRIVATE ${BM_SHV_IMPLIB})
target_link_options(brindlemoor_sticky_plugin PRIVATE -static -static-libgcc)
bm_warnings(brindlemoor_sticky_plugin)
