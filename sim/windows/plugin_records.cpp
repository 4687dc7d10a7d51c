// The plug-in's functions the simulator's scenario lines reach into (the script state, the
// business record, the phone call), here forwarded to the loaded plug-in's own, so a scenario
// reads and drives the records of the DLL that runs rather than copies of them in this one. Both
// are built by the same compiler from the same headers, so the records have the same layout.
#include "business/business_state.h"
#include "host/game_utilities.h"
#include "host/log.h"
#include "host/script_state.h"
#include "loaded_plugin.h"
#include "phone/conversation_catalogue.h"
#include "phone/phone_call.h"

namespace bm {
namespace {

template <typename Function>
Function plugin(const char* symbol) {
    return reinterpret_cast<Function>(sim::pluginFunction(symbol));
}

}  // namespace

ScriptRuntime& runtime() { return plugin<ScriptRuntime& (*)()>("_ZN2bm7runtimeEv")(); }

BusinessState& business() { return plugin<BusinessState& (*)()>("_ZN2bm8businessEv")(); }

PhoneCall& phoneCall() { return plugin<PhoneCall& (*)()>("_ZN2bm9phoneCallEv")(); }

ContactPicture ensureContactPicture() { return plugin<ContactPicture (*)()>("_ZN2bm20ensureContactPictureEv")(); }

CallResultHandler missionCallHandler(int conversation) {
    return plugin<CallResultHandler (*)(int)>("_ZN2bm18missionCallHandlerEi")(conversation);
}

CallResultHandler sellCallHandler(std::int32_t sellVariant) {
    return plugin<CallResultHandler (*)(std::int32_t)>("_ZN2bm15sellCallHandlerEi")(sellVariant);
}

// The transcript stops observing the log when it closes, which may be after the plug-in is gone.
void setLogObserver(LogObserver observer) {
    if (void* set =
            sim::loadedPluginFunction("_ZN2bm14setLogObserverEPFvSt17basic_string_viewIcSt11char_traitsIcEEE")) {
        reinterpret_cast<void (*)(LogObserver)>(set)(observer);
    }
}

void startIncomingCall(const std::string& picture, const std::string& name, CallResultHandler handler) {
    using Start = void (*)(const std::string&, const std::string&, CallResultHandler);
    plugin<Start>(
        "_ZN2bm17startIncomingCallERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEES7_St8functionIFviEE")(
        picture, name, std::move(handler));
}

}  // namespace bm
