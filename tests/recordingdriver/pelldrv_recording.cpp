// Stand-in driver library that records the order in which its entry points are
// looked up. Every entry point is an indirect function: the dynamic loader runs
// its resolver when the name is looked up (dlsym), and the resolver notes the
// name before answering the address. PelldrvLookups() answers every name looked
// up so far, comma-separated, in order; it is not recorded itself.
//
// PELLDRV_WITHOUT_FIRST builds a driver without GetNumCards, the first name of
// the table; PELLDRV_WITHOUT_LAST one without RelOutPortDWord, the last.
// GetNumCards reports one board; the others only have to exist.
#include <cstdint>
#include <cstring>

#define PELLDRV_EXPORT extern "C" __attribute__((visibility("default")))
// Resolvers need names the compiler keeps as written (C linkage, not static);
// they stay inside the library.
#define PELLDRV_HIDDEN __attribute__((visibility("hidden")))

namespace {

constexpr int MaxLookups = 1024;
const char *lookups[MaxLookups];
int lookupCount = 0;

void note(const char *name)
{
    if (lookupCount < MaxLookups)
        lookups[lookupCount++] = name;
}

void nothing() {}

} // namespace

using TEntry = void (*)();
using TCardCount = int32_t (*)();

#define RECORDED_ENTRY(name)                                                                       \
    extern "C" {                                                                                   \
    PELLDRV_HIDDEN TEntry resolve_##name()                                                         \
    {                                                                                              \
        note(#name);                                                                               \
        return nothing;                                                                            \
    }                                                                                              \
    }                                                                                              \
    PELLDRV_EXPORT void name() __attribute__((ifunc("resolve_" #name)));

#ifndef PELLDRV_WITHOUT_FIRST
namespace {
int32_t oneBoard()
{
    return 1;
}
} // namespace

extern "C" {
PELLDRV_HIDDEN TCardCount resolve_GetNumCards()
{
    note("GetNumCards");
    return oneBoard;
}
}
PELLDRV_EXPORT int32_t GetNumCards() __attribute__((ifunc("resolve_GetNumCards")));
#endif

RECORDED_ENTRY(QueryCardInfo)
RECORDED_ENTRY(QueryBARBase)
RECORDED_ENTRY(WaitForIRQ)
RECORDED_ENTRY(COSWaitForIRQ)
RECORDED_ENTRY(WDGHandleIRQ)
RECORDED_ENTRY(AbortRequest)
RECORDED_ENTRY(CloseCard)
RECORDED_ENTRY(WDGInit)
RECORDED_ENTRY(WDGSetTimeout)
RECORDED_ENTRY(WDGSetResetDuration)
RECORDED_ENTRY(WDGPet)
RECORDED_ENTRY(WDGReadTemp)
RECORDED_ENTRY(WDGReadStatus)
RECORDED_ENTRY(WDGStart)
RECORDED_ENTRY(WDGStop)
RECORDED_ENTRY(EmergencyReboot)
RECORDED_ENTRY(InPortB)
RECORDED_ENTRY(OutPortB)
RECORDED_ENTRY(InPort)
RECORDED_ENTRY(OutPort)
RECORDED_ENTRY(InPortL)
RECORDED_ENTRY(OutPortL)
RECORDED_ENTRY(InPortDWord)
RECORDED_ENTRY(OutPortDWord)
RECORDED_ENTRY(RelInPortB)
RECORDED_ENTRY(RelOutPortB)
RECORDED_ENTRY(RelInPort)
RECORDED_ENTRY(RelOutPort)
RECORDED_ENTRY(RelInPortL)
RECORDED_ENTRY(RelOutPortL)
RECORDED_ENTRY(RelInPortDWord)
#ifndef PELLDRV_WITHOUT_LAST
RECORDED_ENTRY(RelOutPortDWord)
#endif

PELLDRV_EXPORT const char *PelldrvLookups()
{
    static char text[MaxLookups * 24];
    text[0] = '\0';
    std::size_t length = 0;
    for (int i = 0; i < lookupCount; ++i) {
        const std::size_t n = std::strlen(lookups[i]);
        if (length + n + 2 > sizeof text)
            break;
        if (i > 0)
            text[length++] = ',';
        std::memcpy(text + length, lookups[i], n);
        length += n;
        text[length] = '\0';
    }
    return text;
}
