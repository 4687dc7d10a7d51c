// The plug-in loaded from the built DLL with LoadLibrary, as the game loads an .asi: its DllMain
// registers the script main through our ScriptHookV.dll, and unloading it must unregister it.
#include "loaded_plugin.h"

#include <windows.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "plugin_forwarders.h"
#include "script_host/host.h"
#include "session/plugin_module.h"

namespace sim {
namespace {

struct LoadedPlugin {
    std::wstring path;
    HMODULE module = nullptr;
    bool symbolsRead = false;
    std::string symbolError;                                   // why the symbol table cannot be read
    std::unordered_map<std::string, std::uint32_t> functions;  // mangled name -> RVA
    std::vector<std::string> problems;
};

LoadedPlugin& plugin() {
    static LoadedPlugin state;
    return state;
}

std::string narrow(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

std::wstring besideThisProgram(const wchar_t* name) {
    wchar_t buffer[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, buffer, MAX_PATH);
    std::wstring path(buffer, length);
    const std::size_t slash = path.find_last_of(L"\\/");
    return (slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1)) + name;
}

// Points every forwarder at the loaded plug-in's function (null: not loaded, or it has none).
void connectForwarders() {
    for (std::size_t k = 0; k < kPluginForwarderCount; ++k) {
        *kPluginForwarders[k].slot = loadedPluginFunction(kPluginForwarders[k].symbol);
    }
}

template <typename T>
bool readAt(const std::vector<char>& file, std::size_t offset, T& out) {
    if (offset > file.size() || file.size() - offset < sizeof(T)) return false;
    std::memcpy(&out, file.data() + offset, sizeof(T));
    return true;
}

// The external symbols defined in the PE file's sections, by name, as RVAs. The COFF symbol
// table follows the sections; names longer than eight bytes sit in the string table after it.
std::unordered_map<std::string, std::uint32_t> readSymbolTable(const std::wstring& path) {
    std::ifstream in(path.c_str(), std::ios::binary);
    const std::vector<char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    IMAGE_DOS_HEADER dos{};
    IMAGE_FILE_HEADER header{};
    DWORD signature = 0;
    if (!readAt(file, 0, dos) || !readAt(file, dos.e_lfanew, signature) || signature != IMAGE_NT_SIGNATURE ||
        !readAt(file, dos.e_lfanew + sizeof signature, header)) {
        throw std::runtime_error(narrow(path) + " is not a Windows DLL");
    }
    const std::size_t sections = dos.e_lfanew + sizeof signature + sizeof header + header.SizeOfOptionalHeader;
    std::vector<IMAGE_SECTION_HEADER> section(header.NumberOfSections);
    for (std::size_t k = 0; k < section.size(); ++k) {
        if (!readAt(file, sections + k * sizeof(IMAGE_SECTION_HEADER), section[k])) {
            throw std::runtime_error(narrow(path) + " has a damaged section table");
        }
    }
    if (header.PointerToSymbolTable == 0 || header.NumberOfSymbols == 0) {
        throw std::runtime_error(narrow(path) + " has no symbol table (a stripped build cannot be played)");
    }
    const std::size_t strings = header.PointerToSymbolTable + std::size_t{header.NumberOfSymbols} * IMAGE_SIZEOF_SYMBOL;
    std::unordered_map<std::string, std::uint32_t> out;
    for (DWORD k = 0; k < header.NumberOfSymbols; ++k) {
        IMAGE_SYMBOL symbol{};
        if (!readAt(file, header.PointerToSymbolTable + std::size_t{k} * IMAGE_SIZEOF_SYMBOL, symbol)) break;
        const int number = symbol.SectionNumber;
        if (symbol.StorageClass == IMAGE_SYM_CLASS_EXTERNAL && number > 0 &&
            static_cast<std::size_t>(number) <= section.size()) {
            std::string name;
            if (symbol.N.Name.Short != 0) {
                name.assign(reinterpret_cast<const char*>(symbol.N.ShortName),
                            strnlen(reinterpret_cast<const char*>(symbol.N.ShortName), 8));
            } else if (strings + symbol.N.Name.Long < file.size()) {
                const char* start = file.data() + strings + symbol.N.Name.Long;
                name.assign(start, strnlen(start, file.size() - (strings + symbol.N.Name.Long)));
            }
            out.emplace(std::move(name), section[number - 1].VirtualAddress + symbol.Value);
        }
        k += symbol.NumberOfAuxSymbols;
    }
    return out;
}

}  // namespace

void setPluginPath(const std::wstring& path) {
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (length == 0) {
            plugin().path = path;  // not a path Windows can complete: loading it says why
            return;
        }
        if (length < full.size()) {
            full.resize(length);
            break;
        }
        full.resize(length + 1);
    }
    plugin().path = full;
}

std::string pluginSymbolProblem() {
    try {
        readSymbolTable(pluginPath());
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

std::wstring pluginPath() { return plugin().path.empty() ? besideThisProgram(L"Brindlemoor.asi") : plugin().path; }

void* pluginFunction(const char* symbol) {
    LoadedPlugin& p = plugin();
    if (!p.module) throw std::runtime_error(std::string("the plug-in is not loaded (looking for ") + symbol + ")");
    if (!p.symbolsRead) {
        p.symbolsRead = true;
        try {
            p.functions = readSymbolTable(pluginPath());
        } catch (const std::runtime_error& e) {
            p.symbolError = e.what();
        }
    }
    if (!p.symbolError.empty()) throw std::runtime_error(p.symbolError);
    const auto it = p.functions.find(symbol);
    if (it == p.functions.end()) throw std::runtime_error(std::string("the built plug-in has no function ") + symbol);
    return reinterpret_cast<char*>(p.module) + it->second;
}

void* loadedPluginFunction(const char* symbol) {
    LoadedPlugin& p = plugin();
    if (!p.module) return nullptr;
    try {
        return pluginFunction(symbol);
    } catch (const std::runtime_error&) {
        return nullptr;  // a plug-in without it (or without a symbol table)
    }
}

// A freshly loaded plug-in starts from its start values: there is nothing to put back.
void resetPlugin() { plugin().problems.clear(); }

void attachPlugin() {
    LoadedPlugin& p = plugin();
    const std::wstring path = pluginPath();
    p.symbolsRead = false;
    p.symbolError.clear();
    p.functions.clear();
    p.module = LoadLibraryW(path.c_str());
    if (!p.module) {
        p.problems.push_back("cannot load " + narrow(path) + " (error " + std::to_string(GetLastError()) + ")");
        return;
    }
    connectForwarders();
    if (!scriptRegistered() || registeredModule() != p.module) {
        p.problems.push_back("loading the plug-in did not register its script main for its own module");
    }
}

void detachPlugin() {
    LoadedPlugin& p = plugin();
    if (!p.module) return;
    // As in the simulator: what the save writer was handed is written before the unload, and the
    // log is in the file before the plug-in goes.
    for (const char* symbol : {"_ZN2bm12waitForSavesEv", "_ZN2bm8flushLogEv"}) {
        if (void* function = loadedPluginFunction(symbol)) reinterpret_cast<void (*)()>(function)();
    }
    const HMODULE module = p.module;
    p.module = nullptr;
    p.functions.clear();
    connectForwarders();
    if (!FreeLibrary(module)) {
        p.problems.push_back("FreeLibrary failed (error " + std::to_string(GetLastError()) + ")");
    }
    // A background task of the plug-in keeps it loaded (and its DllMain waiting) until the task
    // has returned.
    for (int waited = 0;; waited += 10) {
        HMODULE still = nullptr;
        if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT, pluginPath().c_str(), &still)) break;
        if (waited >= 5000) {
            p.problems.push_back("the plug-in stayed loaded for 5 s after FreeLibrary");
            break;
        }
        Sleep(10);
    }
    if (scriptRegistered()) p.problems.push_back("unloading the plug-in did not unregister its script main");
}

void settlePlugin() {
    if (void* wait = loadedPluginFunction("_ZN2bm12waitForSavesEv")) reinterpret_cast<void (*)()>(wait)();
}

std::vector<std::string> pluginProblems() { return plugin().problems; }

}  // namespace sim

extern "C" void bmForwarderMissing(const char* symbol) {
    sim::pluginFunction(symbol);  // throws, saying why: no plug-in loaded, no symbol table, no such function
    throw std::runtime_error(std::string("the loaded plug-in's ") + symbol + " was not connected");
}
