// The design loader on arbitrary bytes, through the entry point a design file
// takes: the product's main window built from the bytes as its design. A broken
// design must end in EDesignError with nothing left behind, never in a crash:
// once the window is gone, no window and no object of the component set that
// the input made may be left, or the target aborts.
#include "Application.h"
#include "DesignLoader.h"
#include "FuzzMain.h"
#include "TMainForm.h"

#include <QApplication>
#include <QTemporaryFile>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <unordered_set>

// Qt's hooks for object-tracking tools: called for every QObject made and
// destroyed. Indices as Qt's private qhooks_p.h defines them.
extern Q_DECL_IMPORT quintptr qtHookData[];

namespace {

enum HookIndex { HookQtVersion = 2, HookAddQObject = 3, HookRemoveQObject = 4 };

// The objects made while one input runs that are not destroyed yet.
std::mutex liveMutex;
std::unordered_set<QObject *> live;

void added(QObject *o)
{
    std::lock_guard<std::mutex> lock(liveMutex);
    live.insert(o);
}

void removed(QObject *o)
{
    std::lock_guard<std::mutex> lock(liveMutex);
    live.erase(o);
}

// Qt makes some objects of its own once per process, on first use (styles,
// plugins); ours are the T... classes of the component set and the product.
[[noreturn]] void leftBehind(const char *what)
{
    std::fprintf(stderr, "fuzz_design: left behind: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_design";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    static QTemporaryFile file;
    if (!file.isOpen() && !file.open())
        return 0;
    file.resize(0);
    file.seek(0);
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    file.flush();

    // Only for the Qt these hooks were written against.
    const bool census = qtHookData[HookQtVersion] == QT_VERSION;
    if (census) {
        qtHookData[HookAddQObject] = reinterpret_cast<quintptr>(&added);
        qtHookData[HookRemoveQObject] = reinterpret_cast<quintptr>(&removed);
    }
    try {
        TMainForm form(file.fileName());
    } catch (const EDesignError &) {
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (census) {
        qtHookData[HookAddQObject] = 0;
        qtHookData[HookRemoveQObject] = 0;
    }

    if (!QApplication::topLevelWidgets().isEmpty())
        leftBehind(qPrintable(QApplication::topLevelWidgets().first()->objectName() +
                              QStringLiteral(" (a window)")));
    if (ApplicationMainForm())
        leftBehind("the application's main window");
    std::lock_guard<std::mutex> lock(liveMutex);
    for (QObject *o : live) {
        const char *cls = o->metaObject()->className();
        if (cls[0] == 'T' && cls[1] >= 'A' && cls[1] <= 'Z')
            leftBehind(cls);
    }
    live.clear();
    return 0;
}
