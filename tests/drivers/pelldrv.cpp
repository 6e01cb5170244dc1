// Stand-in for the maker's driver library, for tests. GetNumCards reports the
// count in PELLDRV_TEST_CARDS (1 when unset), or misbehaves as PELLDRV_TEST_MODE
// says: "hang" never returns, "crash" dies of a segmentation fault, "abort"
// aborts. The other entry points only have to exist. PELLDRV_WITHOUT_WDGPET
// builds a driver that lacks one of them.
//
// PelldrvTestCalls, not part of the driver's interface, tells tests how often
// GetNumCards was called.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>

#if defined(_WIN32)
#define PELLDRV_EXPORT extern "C" __declspec(dllexport)
#else
#define PELLDRV_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace {
std::atomic<int32_t> calls{0};
}

PELLDRV_EXPORT int32_t PelldrvTestCalls()
{
    return calls;
}

PELLDRV_EXPORT int32_t GetNumCards()
{
    ++calls;
    const char *mode = std::getenv("PELLDRV_TEST_MODE");
    if (mode && std::strcmp(mode, "hang") == 0) {
        for (;;)
            std::this_thread::sleep_for(std::chrono::hours(1));
    }
    if (mode && std::strcmp(mode, "crash") == 0)
        std::raise(SIGSEGV);
    if (mode && std::strcmp(mode, "abort") == 0)
        std::abort();
    const char *cards = std::getenv("PELLDRV_TEST_CARDS");
    return cards ? int32_t(std::strtol(cards, nullptr, 10)) : 1;
}

#define PELLDRV_ENTRY(name)                                                                        \
    PELLDRV_EXPORT void name() {}

PELLDRV_ENTRY(QueryCardInfo)
PELLDRV_ENTRY(QueryBARBase)
PELLDRV_ENTRY(WaitForIRQ)
PELLDRV_ENTRY(COSWaitForIRQ)
PELLDRV_ENTRY(WDGHandleIRQ)
PELLDRV_ENTRY(AbortRequest)
PELLDRV_ENTRY(CloseCard)
PELLDRV_ENTRY(WDGInit)
PELLDRV_ENTRY(WDGSetTimeout)
PELLDRV_ENTRY(WDGSetResetDuration)
#ifndef PELLDRV_WITHOUT_WDGPET
PELLDRV_ENTRY(WDGPet)
#endif
PELLDRV_ENTRY(WDGReadTemp)
PELLDRV_ENTRY(WDGReadStatus)
PELLDRV_ENTRY(WDGStart)
PELLDRV_ENTRY(WDGStop)
PELLDRV_ENTRY(EmergencyReboot)
PELLDRV_ENTRY(InPortB)
PELLDRV_ENTRY(OutPortB)
PELLDRV_ENTRY(InPort)
PELLDRV_ENTRY(OutPort)
PELLDRV_ENTRY(InPortL)
PELLDRV_ENTRY(OutPortL)
PELLDRV_ENTRY(InPortDWord)
PELLDRV_ENTRY(OutPortDWord)
PELLDRV_ENTRY(RelInPortB)
PELLDRV_ENTRY(RelOutPortB)
PELLDRV_ENTRY(RelInPort)
PELLDRV_ENTRY(RelOutPort)
PELLDRV_ENTRY(RelInPortL)
PELLDRV_ENTRY(RelOutPortL)
PELLDRV_ENTRY(RelInPortDWord)
PELLDRV_ENTRY(RelOutPortDWord)
