#pragma once

#include <QtGlobal>
#include <cstdint>

// Run-time loader of the maker's driver library.
//
// The driver is a shared library named PELLDRV.dll on Windows, libPELLDRV.so on
// Linux and libPELLDRV.dylib on macOS. It is looked up by file name through the
// system's own library search only, never in the working directory or by a
// relative path: on Linux put its folder into LD_LIBRARY_PATH, or install it into
// a standard library folder (e.g. /usr/local/lib) and run ldconfig.
//
// It must export all 33 entry points below with C linkage (extern "C", no
// mangling); with any of them missing it counts as not loaded. Only GetNumCards
// is called:
//
//     extern "C" int32_t GetNumCards(void);
//
// returns how many boards are installed. Zero or a negative count means there
// are none: the installed-boards window then says "No Card Found", and nothing
// else is said. A count above 256 is taken as 256, with a warning that the
// driver reported more boards than a computer can hold.
// It is called on a thread of its own and must answer within
// DriverAnswerTimeoutMs; a driver that does not is never called again. The
// other entry points are only looked up, never called, so their signatures do
// not matter here.

using TGetNumCards = int32_t (*)();

// Filled in by LoadDriver(); null while not found.
extern TGetNumCards GetNumCards;
extern QFunctionPointer QueryCardInfo;
extern QFunctionPointer QueryBARBase;
extern QFunctionPointer WaitForIRQ;
extern QFunctionPointer COSWaitForIRQ;
extern QFunctionPointer WDGHandleIRQ;
extern QFunctionPointer AbortRequest;
extern QFunctionPointer CloseCard;
extern QFunctionPointer WDGInit;
extern QFunctionPointer WDGSetTimeout;
extern QFunctionPointer WDGSetResetDuration;
extern QFunctionPointer WDGPet;
extern QFunctionPointer WDGReadTemp;
extern QFunctionPointer WDGReadStatus;
extern QFunctionPointer WDGStart;
extern QFunctionPointer WDGStop;
extern QFunctionPointer EmergencyReboot;
extern QFunctionPointer InPortB;
extern QFunctionPointer OutPortB;
extern QFunctionPointer InPort;
extern QFunctionPointer OutPort;
extern QFunctionPointer InPortL;
extern QFunctionPointer OutPortL;
extern QFunctionPointer InPortDWord;
extern QFunctionPointer OutPortDWord;
extern QFunctionPointer RelInPortB;
extern QFunctionPointer RelOutPortB;
extern QFunctionPointer RelInPort;
extern QFunctionPointer RelOutPort;
extern QFunctionPointer RelInPortL;
extern QFunctionPointer RelOutPortL;
extern QFunctionPointer RelInPortDWord;
extern QFunctionPointer RelOutPortDWord;

// True once the library is loaded and all 33 entry points were found.
extern bool DriverLoaded;

// True once a library of the driver's name was loaded, whether or not it had
// every entry point; with DriverLoaded false it lacks some (DriverEntryPoint
// tells which).
extern bool DriverFound;

// The file name the library is looked up by.
const char *DriverFileName();

// Loads the library and looks up every entry point, unless DriverLoaded is
// already true. A library that cannot be loaded leaves everything as it was.
// The library stays loaded for the rest of the process.
void LoadDriver();

// How long GetNumCards may take before the driver counts as not answering.
constexpr int DriverAnswerTimeoutMs = 5000;

// What asking the driver for its board count gave.
struct TCardCount
{
    enum TAnswer {
        NotLoaded, // DriverLoaded is false: nothing was asked
        Answered,  // count holds what GetNumCards returned, negative or huge as it was
        NoAnswer,  // GetNumCards did not return in time, now or on an earlier call
    };
    TAnswer answer = NotLoaded;
    int32_t count = 0;
};

// Calls GetNumCards on a thread of its own and waits for it at most
// DriverAnswerTimeoutMs. A call that does not return in time is left running
// (nothing can stop it safely) and the driver is asked no more. A crash inside
// the driver still takes the process down. Anything GetNumCards throws is
// thrown here.
TCardCount AskCardCount();

// AskCardCount()'s count when answered, otherwise 0; a negative count reads as 0.
int32_t DriverCardCount();

// The entry points in lookup order, index 0 (GetNumCards) to DriverEntryCount - 1.
// Out-of-range indexes give nullptr.
constexpr int DriverEntryCount = 33;
const char *DriverEntryName(int index);
QFunctionPointer DriverEntryPoint(int index);
