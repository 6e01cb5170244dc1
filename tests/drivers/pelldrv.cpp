// Stand-in for the maker's driver library, for tests. GetNumCards reports the
// count in PELLDRV_TEST_CARDS (1 when unset); the other entry points only have to
// exist. PELLDRV_WITHOUT_WDGPET builds a driver that lacks one of them.
#include <cstdint>
#include <cstdlib>

#if defined(_WIN32)
#define PELLDRV_EXPORT extern "C" __declspec(dllexport)
#else
#define PELLDRV_EXPORT extern "C" __attribute__((visibility("default")))
#endif

PELLDRV_EXPORT int32_t GetNumCards()
{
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
