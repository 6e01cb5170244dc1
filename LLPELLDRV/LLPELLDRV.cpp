#include "LLPELLDRV.h"

#include <QLibrary>
#include <chrono>
#include <future>
#include <thread>

TGetNumCards GetNumCards = nullptr;
QFunctionPointer QueryCardInfo = nullptr;
QFunctionPointer QueryBARBase = nullptr;
QFunctionPointer WaitForIRQ = nullptr;
QFunctionPointer COSWaitForIRQ = nullptr;
QFunctionPointer WDGHandleIRQ = nullptr;
QFunctionPointer AbortRequest = nullptr;
QFunctionPointer CloseCard = nullptr;
QFunctionPointer WDGInit = nullptr;
QFunctionPointer WDGSetTimeout = nullptr;
QFunctionPointer WDGSetResetDuration = nullptr;
QFunctionPointer WDGPet = nullptr;
QFunctionPointer WDGReadTemp = nullptr;
QFunctionPointer WDGReadStatus = nullptr;
QFunctionPointer WDGStart = nullptr;
QFunctionPointer WDGStop = nullptr;
QFunctionPointer EmergencyReboot = nullptr;
QFunctionPointer InPortB = nullptr;
QFunctionPointer OutPortB = nullptr;
QFunctionPointer InPort = nullptr;
QFunctionPointer OutPort = nullptr;
QFunctionPointer InPortL = nullptr;
QFunctionPointer OutPortL = nullptr;
QFunctionPointer InPortDWord = nullptr;
QFunctionPointer OutPortDWord = nullptr;
QFunctionPointer RelInPortB = nullptr;
QFunctionPointer RelOutPortB = nullptr;
QFunctionPointer RelInPort = nullptr;
QFunctionPointer RelOutPort = nullptr;
QFunctionPointer RelInPortL = nullptr;
QFunctionPointer RelOutPortL = nullptr;
QFunctionPointer RelInPortDWord = nullptr;
QFunctionPointer RelOutPortDWord = nullptr;

bool DriverLoaded = false;
bool DriverFound = false;

namespace {

// Set once GetNumCards did not answer in time; its call may still be running.
bool driverSilent = false;

// A bare file name without any folder, so the system's loader does the search (on
// Linux LD_LIBRARY_PATH, the ld.so cache and the standard folders, not the working
// directory). A name with a slash would be taken as a path.
#if defined(Q_OS_WIN)
const char kDriverFileName[] = "PELLDRV.dll";
#elif defined(Q_OS_MACOS)
const char kDriverFileName[] = "libPELLDRV.dylib";
#else
const char kDriverFileName[] = "libPELLDRV.so";
#endif

struct TDriverEntry
{
    const char *name;
    QFunctionPointer *address; // nullptr for GetNumCards, which has its own type
};

const TDriverEntry DriverEntries[DriverEntryCount] = {
    {"GetNumCards", nullptr},
    {"QueryCardInfo", &QueryCardInfo},
    {"QueryBARBase", &QueryBARBase},
    {"WaitForIRQ", &WaitForIRQ},
    {"COSWaitForIRQ", &COSWaitForIRQ},
    {"WDGHandleIRQ", &WDGHandleIRQ},
    {"AbortRequest", &AbortRequest},
    {"CloseCard", &CloseCard},
    {"WDGInit", &WDGInit},
    {"WDGSetTimeout", &WDGSetTimeout},
    {"WDGSetResetDuration", &WDGSetResetDuration},
    {"WDGPet", &WDGPet},
    {"WDGReadTemp", &WDGReadTemp},
    {"WDGReadStatus", &WDGReadStatus},
    {"WDGStart", &WDGStart},
    {"WDGStop", &WDGStop},
    {"EmergencyReboot", &EmergencyReboot},
    {"InPortB", &InPortB},
    {"OutPortB", &OutPortB},
    {"InPort", &InPort},
    {"OutPort", &OutPort},
    {"InPortL", &InPortL},
    {"OutPortL", &OutPortL},
    {"InPortDWord", &InPortDWord},
    {"OutPortDWord", &OutPortDWord},
    {"RelInPortB", &RelInPortB},
    {"RelOutPortB", &RelOutPortB},
    {"RelInPort", &RelInPort},
    {"RelOutPort", &RelOutPort},
    {"RelInPortL", &RelInPortL},
    {"RelOutPortL", &RelOutPortL},
    {"RelInPortDWord", &RelInPortDWord},
    {"RelOutPortDWord", &RelOutPortDWord},
};

} // namespace

void LoadDriver()
{
    if (DriverLoaded)
        return;

    // Never unloaded: QLibrary's destructor leaves the library loaded, and the hint
    // keeps Qt's clean-up at exit from unmapping code that may still be in use.
    // Given "lib....so" without a folder or version, QLibrary hands dlopen exactly
    // that name and tries no other variant.
    static QLibrary library(QString::fromLatin1(kDriverFileName));
    library.setLoadHints(QLibrary::PreventUnloadHint);
    if (!library.load())
        return;
    DriverFound = true;

    bool all = true;
    for (const TDriverEntry &entry : DriverEntries) {
        const QFunctionPointer address = library.resolve(entry.name);
        if (entry.address)
            *entry.address = address;
        else
            GetNumCards = reinterpret_cast<TGetNumCards>(address);
        all = all && address;
    }
    DriverLoaded = all;
}

const char *DriverFileName()
{
    return kDriverFileName;
}

TCardCount AskCardCount()
{
    if (!DriverLoaded || !GetNumCards)
        return {};
    if (driverSilent)
        return {TCardCount::NoAnswer, 0};
    // The thread owns the promise: a call that never returns keeps it, and the
    // thread, to itself, and whatever it answers late goes nowhere. A call that
    // answered leaves no thread behind: it is all but done, and is joined.
    std::promise<int32_t> promise;
    std::future<int32_t> answer = promise.get_future();
    std::thread asking([promise = std::move(promise), ask = GetNumCards]() mutable {
        try {
            promise.set_value(ask());
        } catch (...) {
            promise.set_exception(std::current_exception());
        }
    });
    if (answer.wait_for(std::chrono::milliseconds(DriverAnswerTimeoutMs)) !=
        std::future_status::ready) {
        asking.detach();
        driverSilent = true;
        return {TCardCount::NoAnswer, 0};
    }
    asking.join();
    return {TCardCount::Answered, answer.get()};
}

int32_t DriverCardCount()
{
    const TCardCount asked = AskCardCount();
    if (asked.answer != TCardCount::Answered)
        return 0;
    return asked.count < 0 ? 0 : asked.count;
}

const char *DriverEntryName(int index)
{
    if (index < 0 || index >= DriverEntryCount)
        return nullptr;
    return DriverEntries[index].name;
}

QFunctionPointer DriverEntryPoint(int index)
{
    if (index < 0 || index >= DriverEntryCount)
        return nullptr;
    if (!DriverEntries[index].address)
        return reinterpret_cast<QFunctionPointer>(GetNumCards);
    return *DriverEntries[index].address;
}
