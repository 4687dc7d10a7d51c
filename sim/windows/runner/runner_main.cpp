// brindlemoor-runner: plays the built Brindlemoor.asi as the game would run it. It stands in for
// the game's executable: the plug-in scans this program's image for the label-text routine and
// for a caller naming the text table, so both are planted here as machine code, and calling the
// routine really runs it. Everything else (the script hook, the simulated game, the scenario
// player) lives in the ScriptHookV.dll beside it.
#include <windows.h>

#include "runner_api.h"

extern "C" {

// The text table the caller below names. The stand-in routine only checks that it gets this one.
extern const unsigned char gameTextTable[16];
const unsigned char gameTextTable[16] = {};

void gameTextRoutine();
void gameTextTableCaller();

const char* runnerGameText(const void* table, std::uint32_t labelHash) { return brindlemoorGameText(table, labelHash); }

}  // extern "C"

// The routine opens as the game's does (the bytes the plug-in looks for: it saves rbx, rbp and
// the hash argument in its home area, pushes rsi, rdi and r14 and makes a 32-byte frame), then
// asks the DLL with the same two arguments and returns the text. The caller's bytes are
// "test al, al; je; lea rcx, [rip + table]; mov rdx, rbx" and are never run.
asm(R"(
    .text
    .p2align 4
    .globl gameTextRoutine
    .def gameTextRoutine; .scl 2; .type 32; .endef
    .seh_proc gameTextRoutine
gameTextRoutine:
    .byte 0x48, 0x89, 0x5C, 0x24, 0x08
    .byte 0x48, 0x89, 0x6C, 0x24, 0x18
    .byte 0x89, 0x54, 0x24, 0x10
    .byte 0x56
    .seh_pushreg %rsi
    .byte 0x57
    .seh_pushreg %rdi
    .byte 0x41, 0x56
    .seh_pushreg %r14
    .byte 0x48, 0x83, 0xEC, 0x20
    .seh_stackalloc 32
    .seh_endprologue
    call runnerGameText
    addq $32, %rsp
    popq %r14
    popq %rdi
    popq %rsi
    movq 24(%rsp), %rbp
    movq 8(%rsp), %rbx
    ret
    .seh_endproc

    .p2align 4
    .globl gameTextTableCaller
    .def gameTextTableCaller; .scl 2; .type 32; .endef
gameTextTableCaller:
    .byte 0x84, 0xC0, 0x74, 0x34
    leaq gameTextTable(%rip), %rcx
    .byte 0x48, 0x8B, 0xD3
    ret
)");

int main(int argc, char** argv) {
    const RunnerImage image{GetModuleHandleW(nullptr), reinterpret_cast<const void*>(&gameTextRoutine), gameTextTable};
    return brindlemoorRunnerMain(argc, argv, &image);
}
