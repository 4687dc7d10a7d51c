// The runner's entry into its ScriptHookV.dll: the runner's own flags, then the simulator's
// command line with the plug-in loaded from its DLL; and the label texts the program's stand-in
// text routine hands out.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <string_view>

#include "command_line.h"
#include "loaded_plugin.h"
#include "runner_api.h"
#include "scenarios/demo_road.h"
#include "world/game_image.h"
#include "world/world.h"

namespace {

struct RunnerState {
    RunnerImage image{};
    int textCalls = 0;
    int wrongTableCalls = 0;
};

RunnerState& runner() {
    static RunnerState state;
    return state;
}

const char* kRunnerFlags = " [--plugin FILE] [--write-demo-road FILE]";
const char* kRunnerUsage =
    "  --plugin FILE    the plug-in to load (default: Brindlemoor.asi beside this program)\n"
    "  --write-demo-road FILE  write the demo road as a scenario file and exit\n";

std::wstring widen(std::string_view text) {
    std::wstring out(MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), out.data(),
                        static_cast<int>(out.size()));
    return out;
}

std::string narrowPath(const std::wstring& text) {
    std::string out(
        WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), out.data(), static_cast<int>(out.size()),
                        nullptr, nullptr);
    return out;
}

// What the text lookup went through, for the check that compares this run with the simulator's
// (where the lookup reads the simulator's planted image instead of scanning a real one).
void reportTextRoutine() {
    const RunnerState& r = runner();
    const auto offset = static_cast<unsigned long long>(static_cast<const char*>(r.image.routine) -
                                                        static_cast<const char*>(r.image.base));
    if (r.textCalls > 0) {
        std::fprintf(
            stderr,
            "brindlemoor-runner: %d label texts read through the text routine at brindlemoor-runner.exe+0x%llX, "
            "found by the plug-in's scan of this program's image\n",
            r.textCalls, offset);
    } else {
        std::fprintf(stderr, "brindlemoor-runner: no label text was read through the text routine\n");
    }
    if (r.wrongTableCalls > 0) {
        std::fprintf(stderr, "brindlemoor-runner: %d calls of the text routine named a wrong text table\n",
                     r.wrongTableCalls);
    }
}

}  // namespace

extern "C" int brindlemoorRunnerMain(int argc, char** argv, const RunnerImage* image) {
    // The transcript and the files are written byte for byte as on Linux.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    runner().image = *image;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string_view(argv[i]) == "--write-demo-road") {
            std::ofstream out(argv[i + 1], std::ios::binary | std::ios::trunc);
            out << sim::demoRoadScript();
            out.flush();
            return out ? 0 : 1;
        }
    }
    sim::CommandLineProgram program;
    program.name = "brindlemoor-runner";
    program.extraFlags = kRunnerFlags;
    program.extraUsage = kRunnerUsage;
    program.flag = [&](std::string_view arg, const std::function<const char*()>& value) {
        if (arg == "--write-demo-road") throw sim::CommandLineError{"--write-demo-road needs a file name"};
        if (arg != "--plugin") return false;
        const char* path = value();
        if (!path || !*path) throw sim::CommandLineError{"--plugin needs a file name"};
        sim::setPluginPath(widen(path));
        return true;
    };
    // A plug-in file that is not there, or is no DLL, is said so before anything plays (the
    // session would otherwise stop at the first call forwarded to it).
    program.prepare = [] {
        const std::wstring path = sim::pluginPath();
        const std::string name = narrowPath(path);
        const DWORD attributes = GetFileAttributesW(path.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            throw sim::CommandLineError{"cannot load the plug-in " + name + ": there is no such file"};
        }
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
            throw sim::CommandLineError{"cannot load the plug-in " + name + ": it is a folder"};
        }
        // Mapped as an image only (no code run): what LoadLibrary needs of a Windows DLL.
        HMODULE image = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        if (!image) {
            throw sim::CommandLineError{"cannot load the plug-in " + name + ": it is not a Windows DLL (error " +
                                        std::to_string(GetLastError()) + ")"};
        }
        FreeLibrary(image);
        const std::string symbols = sim::pluginSymbolProblem();
        if (!symbols.empty()) throw sim::CommandLineError{"cannot play the plug-in: " + symbols};
    };
    program.finish = [] {
        reportTextRoutine();
        return runner().wrongTableCalls == 0;
    };
    return sim::runCommandLine(argc, argv, program);
}

extern "C" const char* brindlemoorGameText(const void* table, std::uint32_t labelHash) {
    RunnerState& r = runner();
    if (table != r.image.table) {
        // The game would crash here; the runner counts it and fails the run.
        ++r.wrongTableCalls;
        return nullptr;
    }
    ++r.textCalls;
    sim::gameImage().routineCalls.push_back(labelHash);
    const std::string* text = sim::findLabel(labelHash);
    return text ? text->c_str() : nullptr;
}
