// Shows a board's window from its design on disk, again at each save:
// build/tools/preview [--no-handlers] DESIGN.json. With --no-handlers even a
// known board's handlers do nothing: no instructions, no tour, only the layout.
#include "Application.h"
#include "BoardForms.h"
#include "DesignPreview.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    ChooseWindowSystem(argc, argv);
    QApplication app(argc, argv);
    QStringList args = QApplication::arguments().mid(1);
    // removeAll drops every copy of the flag wherever it stands; what remains must be exactly one
    // argument not starting with a dash.
    const bool idle = args.removeAll(QStringLiteral("--no-handlers")) > 0;
    if (args.size() != 1 || args.first().startsWith(QLatin1Char('-'))) {
        std::fprintf(stderr, "usage: preview [--no-handlers] DESIGN.json\n");
        // 64 is the usage-error exit status of sysexits.h.
        return 64;
    }
    // An empty form list makes every design run with handlers that do nothing.
    DesignPreview preview(args.first(), idle ? QList<BoardForm>() : BoardFormClasses());
    // A failed load prints only its message, skipping problems and handlers.
    const auto report = [&preview] {
        if (!preview.message().isEmpty()) {
            std::fprintf(stderr, "Not loaded, the last good window stays: %s\n",
                         qPrintable(preview.message()));
            return;
        }
        for (const QString &problem : preview.problems())
            std::fprintf(stderr, "%s\n", qPrintable(problem));
        if (!preview.idleHandlers().isEmpty())
            std::printf("Handlers that do nothing here (--no-handlers, or the design's form "
                        "class is no board added with settings_add_board):\n  %s\n",
                        qPrintable(preview.idleHandlers().join(QLatin1String("\n  "))));
        std::printf("Shown; F12 shows the overlay. Watching %s\n",
                    qPrintable(preview.watchedFiles().join(QLatin1String(", "))));
        // Flushing lets each report appear at once even when stdout is a pipe, where it would
        // otherwise wait in a buffer.
        std::fflush(stdout);
    };
    QObject::connect(&preview, &DesignPreview::reloaded, report);
    QObject::connect(&preview, &DesignPreview::overlayShownChanged, [](bool shown) {
        std::printf("Overlay %s\n", shown ? "shown" : "hidden");
        std::fflush(stdout);
    });
    // The connection is made after construction, so this direct call reports the state the preview
    // already holds.
    report();
    return QApplication::exec();
}
