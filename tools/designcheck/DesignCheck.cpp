/*
 * Loads one board's design file into a plain TForm and collects errors, warnings and notes about
 * it. CheckDesign loads the file, and after each EDesignError it strips the faulty property or
 * component from the parsed JSON and loads again, until a load succeeds or no single component is
 * at fault. The loaded form then goes to Checker: rings and option groups are checked before the
 * form is shown, and pop-ups and texts after it is shown on a screen override of kScreen.
 * CheckDesignMain sets up an offscreen screen of that size, runs the check, prints the result and
 * turns it into an exit code.
 */
#include "DesignCheck.h"

#include "DesignLoader.h"
#include "Screen.h"
#include "SetupCtrls.h"
#include "TBoardHighlight.h"
#include "TBoardImage.h"
#include "TForm.h"
#include "THelpForm.h"
#include "TPopupForm.h"
#include "TRadioPanel.h"
#include "TSetupSupporter.h"
#include "TTechForm.h"
#include "TextFit.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

// The screen the layout is checked on, the smallest the guides are meant for.
const QSize kScreen(1024, 768);
// What a window manager's title bar keeps for itself beside the caption: a
// window-menu button on the left, minimise, maximise and close on the right,
// and the margins (about what KWin's default decoration takes).
const int kTitleBarButtons = 112;

// Prefixes a message with its place, e.g. at("b.json", "R1", "x") gives b.json: component "R1": x.
QString at(const QString &file, const QString &component, const QString &what)
{
    return QStringLiteral("%1: component \"%2\": %3").arg(file, component, what);
}

// For example, QRect(10, 20, 30, 40) becomes "10,20 30 x 40".
QString rectText(const QRect &r)
{
    return QStringLiteral("%1,%2 %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Runs events until done() holds, for at most two seconds.
bool waitFor(const std::function<bool()> &done)
{
    // The deadline is checked only after done() has failed, so a condition that already holds
    // returns true at once. Each pass blocks for at most 20 ms.
    QDeadlineTimer deadline(2000);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Gives an empty string when the file cannot be read or has no "class" key.
QString designClass(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QJsonDocument::fromJson(f.readAll()).object().value(QLatin1String("class")).toString();
}

// Where the photograph is drawn inside its board picture.
QRect photographOf(const TBoardImage *board)
{
    const QImage picture = board->picture();
    // A stretched picture, or a board without one, fills the whole board.
    if (board->stretch() || picture.isNull())
        return board->rect();
    // Worked example: a 400 x 300 board with a centred 200 x 100 picture gives a top left of (100,
    // 100). Without centring the picture starts at (0, 0). The intersection clips a picture larger
    // than its board. The result is in the board's own coordinates, the same ones its child rings'
    // geometry uses.
    const QSize size = picture.deviceIndependentSize().toSize();
    const QPoint topLeft = board->center() ? QPoint((board->width() - size.width()) / 2,
                                                    (board->height() - size.height()) / 2)
                                           : QPoint();
    return QRect(topLeft, size) & board->rect();
}

DesignLoadOptions withFolder(DesignLoadOptions options, const QString &file)
{
    // Only an empty folder is filled in: it becomes the design's own folder, so resources are
    // looked up beside the file even when the load is from data.
    if (options.resourceFolder.isEmpty())
        options.resourceFolder = QFileInfo(file).absolutePath();
    return options;
}

// The design's entry for a component: its "properties" object's owner.
QJsonObject componentEntry(const QJsonObject &top, const QString &name, qsizetype *index)
{
    const QJsonArray list = top.value(QLatin1String("components")).toArray();
    // Searching from the end means that, when names repeat, the last entry is the one found and
    // later removed or edited. When no listed component matches, the top-level object is tried
    // with index -1. When that fails too, the result is an empty object.
    for (qsizetype i = list.size() - 1; i >= 0; --i) {
        if (list.at(i).toObject().value(QLatin1String("name")).toString() == name) {
            *index = i;
            return list.at(i).toObject();
        }
    }
    *index = -1;
    return top.value(QLatin1String("name")).toString() == name ? top : QJsonObject();
}

// Whether the fault is a reference to a component taken out after an earlier one.
bool followsFromRemoval(const QJsonDocument &design, const EDesignError &error,
                        const QStringList &removed)
{
    qsizetype index = -1;
    const QJsonObject entry = componentEntry(design.object(), error.component(), &index);
    // Only the first segment of the property path names the key, e.g. "Font.Size" gives "Font".
    const QString key = error.property().section(QLatin1Char('.'), 0, 0);
    // "parent" sits directly on the entry; every other key sits inside its "properties" object.
    const QJsonValue value = key == QLatin1String("parent")
                                 ? entry.value(key)
                                 : entry.value(QLatin1String("properties")).toObject().value(key);
    // Only a string value that names a removed component counts.
    return value.isString() && removed.contains(value.toString());
}

// Takes what was at fault out of the design: the property, or the whole
// component when the fault is the component's own. False when the fault lies
// in no one component.
bool removeFault(QJsonDocument &design, const EDesignError &error, QStringList &removed)
{
    // A fault that names no component cannot be stripped, so the retry loop stops.
    if (error.component().isEmpty())
        return false;
    QJsonObject top = design.object();
    qsizetype index = -1;
    QJsonObject entry = componentEntry(top, error.component(), &index);
    if (entry.isEmpty())
        return false;
    const QString key = error.property().section(QLatin1Char('.'), 0, 0);
    // An empty key means the component itself is at fault. The top-level object (index -1) cannot
    // be dropped from a list, so that case gives false.
    if (key.isEmpty()) {
        if (index < 0)
            return false;
        QJsonArray list = top.value(QLatin1String("components")).toArray();
        list.removeAt(index);
        top.insert(QLatin1String("components"), list);
        removed << error.component();
    } else {
        if (key == QLatin1String("parent")) {
            entry.remove(key);
        } else {
            QJsonObject properties = entry.value(QLatin1String("properties")).toObject();
            // A key that is not present gives false. Otherwise the same fault would come back on
            // every reload.
            if (!properties.contains(key))
                return false;
            properties.remove(key);
            entry.insert(QLatin1String("properties"), properties);
        }
        // QJsonObject and QJsonArray hold values, so the edited entry has to be written back
        // through the array into top, and top into the document.
        if (index < 0) {
            top = entry;
        } else {
            QJsonArray list = top.value(QLatin1String("components")).toArray();
            list.replace(index, entry);
            top.insert(QLatin1String("components"), list);
        }
    }
    design.setObject(top);
    return true;
}

// Appends warnings to a result it only references, so the result must outlive the checker.
class Checker
{
public:
    Checker(const QString &file, DesignCheckResult &result) : m_file(file), m_result(result) {}

    void warn(const QString &component, const QString &what)
    {
        m_result.warnings << at(m_file, component, what);
    }

    void checkRings(const TForm &form)
    {
        // Rings are taken from each board's direct children only, so their geometry shares the
        // board coordinates that photographOf returns.
        const QList<TBoardImage *> boards = form.findChildren<TBoardImage *>();
        for (const TBoardImage *board : boards) {
            QList<TBoardHighlight *> rings;
            for (QObject *child : board->children()) {
                if (auto *ring = qobject_cast<TBoardHighlight *>(child))
                    rings << ring;
            }
            const QRect photograph = photographOf(board);
            // Each pair is compared once (j > i), and the warning goes under the earlier ring's
            // name. Four rings make six comparisons.
            for (qsizetype i = 0; i < rings.size(); ++i) {
                const TBoardHighlight *ring = rings.at(i);
                for (qsizetype j = i + 1; j < rings.size(); ++j) {
                    if (ring->geometry().intersects(rings.at(j)->geometry()))
                        warn(ring->objectName(),
                             QStringLiteral("the ring (%1) overlaps the ring of \"%2\" (%3)")
                                 .arg(rectText(ring->geometry()), rings.at(j)->objectName(),
                                      rectText(rings.at(j)->geometry())));
                }
                // The whole ring must lie inside the photograph; one that is only partly inside is
                // reported as well.
                if (!photograph.contains(ring->geometry()))
                    warn(ring->objectName(),
                         QStringLiteral("the ring (%1) is not inside its photograph (%2)")
                             .arg(rectText(ring->geometry()), rectText(photograph)));
            }
        }
    }

    void checkOptionGroups(const TForm &form)
    {
        // Collects every panel that some ring names. Such rings are skipped below, because their
        // pop-up has an option group.
        QSet<const TRadioPanel *> opened;
        const QList<TBoardHighlight *> rings = form.findChildren<TBoardHighlight *>();
        for (const TBoardHighlight *ring : rings) {
            if (ring->radioPanel()) {
                opened.insert(ring->radioPanel());
                continue;
            }
            // A ring that opens no pop-up needs neither a group nor a hint.
            if (!ring->createPopup())
                continue;
            if (ring->toolTip().isEmpty())
                warn(ring->objectName(),
                     QStringLiteral("the ring has no option group (RadioPanel) and no Hint: its "
                                    "pop-up opens empty"));
            else if (ring->highlightType() != htOptions)
                warn(ring->objectName(),
                     QStringLiteral("the ring has no option group (RadioPanel); only a blue "
                                    "ring (htOptions) is meant to show just its Hint"));
        }
        // The second pass reports panels that no ring named in the first.
        const QList<TRadioPanel *> panels = form.findChildren<TRadioPanel *>();
        for (const TRadioPanel *panel : panels) {
            if (!opened.contains(panel))
                warn(panel->objectName(),
                     QStringLiteral("no ring opens this option group: no highlight names it as "
                                    "its RadioPanel"));
        }
    }

    // Opens every pop-up as the program would and checks where it opens,
    // its caption and its texts.
    void checkPopups(const TForm &form)
    {
        const QRect screen(QPoint(), kScreen);
        const QList<TBoardHighlight *> rings = form.findChildren<TBoardHighlight *>();
        for (TBoardHighlight *ring : rings) {
            // Rings without a pop-up, or whose pop-up already exists, are skipped, so only pop-ups
            // opened here are checked and closed.
            if (!ring->createPopup() || ring->linkedPopup())
                continue;
            ring->OpenPinned();
            TPopupForm *popup = ring->linkedPopup();
            // A pop-up that is not visible within two seconds is skipped without a warning.
            if (!popup || !waitFor([popup] { return popup->isVisible(); }))
                continue;
            const QString name = ring->objectName();
            // The designed place, taken with the frame's size, is checked rather than where the
            // pop-up ended up.
            const QRect designed(popup->designedPlace(), popup->frameGeometry().size());
            if (!screen.contains(designed))
                warn(name, QStringLiteral("its pop-up's designed place (%1) lies off a %2 x %3 "
                                          "screen; the program pulls it back to the edge")
                               .arg(rectText(designed))
                               .arg(kScreen.width())
                               .arg(kScreen.height()));
            for (const TBoardHighlight *member : ring->LinkedSet()) {
                // The rings are measured in screen coordinates, the same ones as the pop-up's
                // place.
                const QRect onScreen(member->mapToGlobal(QPoint()), member->size());
                if (designed.intersects(onScreen))
                    warn(name,
                         QStringLiteral("its pop-up's designed place (%1) covers the ring "
                                        "of \"%2\" (%3) that opens it")
                             .arg(rectText(designed), member->objectName(), rectText(onScreen)));
            }
            QFont titleFont = QApplication::font();
            titleFont.setBold(true);
            // Worked example: a pop-up frame 300 pixels wide leaves 188 pixels for the caption.
            // The bold application font stands for the title bar's font.
            const int room = popup->frameGeometry().width() - kTitleBarButtons;
            const int need = QFontMetrics(titleFont).horizontalAdvance(popup->windowTitle());
            if (need > room)
                warn(name, QStringLiteral("the caption \"%1\" needs %2 pixels; a title bar of "
                                          "the pop-up's width (%3) shows about %4")
                               .arg(popup->windowTitle())
                               .arg(need)
                               .arg(popup->frameGeometry().width())
                               .arg(room));
            for (const QString &cut : TextsCutOff(popup))
                warn(name, QStringLiteral("in its pop-up, a text does not fit: ") + cut);
            // Each pop-up is closed before the next ring is tried.
            popup->close();
        }
    }

    void checkTexts(TForm &form)
    {
        // The supporter adds the title line to the main window and builds the
        // instructions and support windows.
        auto *supporter = form.findChild<TSetupSupporter *>();
        // Start must come before the text check, because it adds the title line to the main
        // window.
        if (supporter)
            supporter->Start();
        for (const QString &cut : TextsCutOff(&form))
            warn(form.objectName(), QStringLiteral("a text does not fit: ") + cut);
        if (!supporter)
            return;
        // Either window may be null and is then skipped.
        for (QWidget *window : {static_cast<QWidget *>(supporter->helpForm()),
                                static_cast<QWidget *>(supporter->techForm())}) {
            if (!window)
                continue;
            window->show();
            // The result of waitFor is not used: the texts are checked even when the window has
            // not become visible.
            waitFor([window] { return window->isVisible(); });
            for (const QString &cut : TextsCutOff(window))
                warn(supporter->objectName(),
                     QStringLiteral("in %1, a text does not fit: ").arg(window->objectName()) +
                         cut);
            window->hide();
        }
    }

private:
    QString m_file;
    DesignCheckResult &m_result;
};

} // namespace

DesignCheckResult CheckDesign(const QString &file, const QList<const QMetaObject *> &forms)
{
    // The controls are registered before any load.
    RegisterSetupCtrls();
    DesignCheckResult result;
    const QString className = designClass(file);
    const QMetaObject *formClass = nullptr;
    // When several meta-objects match, the last one wins. No match leaves formClass null: handlers
    // are then not checked, and LoadDesign lists them in unchecked.
    for (const QMetaObject *mo : forms) {
        if (className == QLatin1String(mo->className()))
            formClass = mo;
    }

    QStringList unchecked;
    DesignLoadOptions options;
    options.anyFormClass = true;
    options.handlerClass = formClass;
    options.checkHandlers = formClass != nullptr;
    options.warnings = &result.warnings;
    options.uncheckedHandlers = &unchecked;
    // Every error: after each, the design is loaded again without what was
    // at fault, until it loads or the fault lies in no one component.
    QFile f(file);
    // The first attempt loads straight from the file. This parsed copy is only read for removals
    // and for the data of later attempts. An unreadable file yields an empty document.
    QJsonDocument design =
        QJsonDocument::fromJson(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
    QStringList removed; // components taken out, whose references are no new fault
    std::unique_ptr<TForm> form;
    // Attempts run from 0 to 50, so there are at most 51 loads.
    for (int attempt = 0;; ++attempt) {
        // Each attempt gets a fresh form, and unchecked is cleared so the note reflects the last
        // load only.
        form = std::make_unique<TForm>();
        unchecked.clear();
        try {
            // The messages that a successful load returns are counted as errors too.
            result.errors << (attempt == 0 ? LoadDesign(form.get(), file, options)
                                           : LoadDesignData(form.get(), design.toJson(), file,
                                                            withFolder(options, file)));
            break;
        } catch (const EDesignError &error) {
            // Faults that only echo an earlier removal are not reported, but they are still
            // stripped.
            if (!followsFromRemoval(design, error, removed))
                result.errors << error.message();
            // When a fault cannot be stripped, or after the last attempt, the result returns
            // without any layout checks. The screen override has not been set yet, so nothing
            // needs undoing.
            if (attempt == 50 || !removeFault(design, error, removed))
                return result;
        }
    }
    if (!unchecked.isEmpty())
        result.notes << QStringLiteral("%1: %2 handlers not checked: this checker does not know "
                                       "the form class \"%3\" (a board's form class is known "
                                       "once its CMakeLists.txt calls settings_add_board): %4")
                            .arg(file)
                            .arg(unchecked.size())
                            .arg(className, unchecked.join(QLatin1String(", ")));

    Checker checker(file, result);
    // These two checks need only the loaded widgets; pop-ups and texts need a shown window.
    checker.checkRings(*form);
    checker.checkOptionGroups(*form);

    // The override makes the window lay itself out for kScreen. It is cleared again before
    // returning.
    SetScreenSizeOverride(kScreen);
    form->Show();
    const QList<TBoardHighlight *> rings = form->findChildren<TBoardHighlight *>();
    // Waits up to two seconds for every ring to report ringsBuilt, and continues either way.
    waitFor([&rings] {
        return std::all_of(rings.begin(), rings.end(),
                           [](const TBoardHighlight *h) { return h->ringsBuilt(); });
    });
    checker.checkPopups(*form);
    checker.checkTexts(*form);
    SetScreenSizeOverride(std::nullopt);
    return result;
}

int CheckDesignMain(int argc, char *argv[], const QList<const QMetaObject *> &forms)
{
    // Checking needs no display: always a screen of the size the layout is
    // checked on, without window frames, so the places are exact and the same
    // wherever it runs.
    QTemporaryDir dir;
    // If the directory or the file cannot be made, the platform stays as the environment sets it.
    // The directory lives until this function returns, which covers the application's whole life.
    if (dir.isValid()) {
        QFile config(dir.filePath(QStringLiteral("screen.json")));
        if (config.open(QIODevice::WriteOnly)) {
            config.write(QStringLiteral(R"({"windowFrameMargins": false, "screens": [{"name": )"
                                        R"("s0", "x": 0, "y": 0, "width": %1, "height": %2}]})")
                             .arg(kScreen.width())
                             .arg(kScreen.height())
                             .toUtf8());
            config.close();
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
        }
    }
    // The attribute is set before QApplication exists, so font metrics, and with them the caption
    // and text checks, come out the same on every machine.
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    QApplication app(argc, argv);
    // The offscreen platform cannot raise a window and says so at every
    // pop-up; stacking does not matter here.
    static QtMessageHandler previous = nullptr;
    // The handler is a captureless lambda, which converts to a function pointer, so it reaches the
    // earlier handler through a static. Every other message is passed on.
    previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext &context, const QString &message) {
            if (message != QLatin1String("This plugin does not support raise()") && previous)
                previous(type, context, message);
        });
    // The check comes after QApplication has taken out the arguments it recognises, so only the
    // design path should remain.
    if (argc != 2) {
        std::fprintf(stderr, "usage: checkdesign DESIGN.json\n");
        return 64;
    }
    const QString file = QString::fromLocal8Bit(argv[1]);
    const DesignCheckResult result = CheckDesign(file, forms);
    for (const QString &e : result.errors)
        std::fprintf(stderr, "%s\n", qPrintable(e));
    for (const QString &w : result.warnings)
        std::printf("warning: %s\n", qPrintable(w));
    for (const QString &n : result.notes)
        std::printf("note: %s\n", qPrintable(n));
    // Errors outrank warnings: 2 with any error, 1 with warnings only, 0 otherwise. Notes never
    // change the code.
    if (!result.errors.isEmpty())
        return 2;
    if (!result.warnings.isEmpty())
        return 1;
    std::printf("%s: clean\n", qPrintable(file));
    return 0;
}
