/*
 * Checks the JSON design loader with a probe form and a probe component that record what the
 * loader does: the values, references and handlers it binds, the order of property writes and
 * Loaded, and the text of its messages. LoadDesignData reads a design from bytes and returns the
 * problems it could load past, while a broken design makes it throw EDesignError and must leave
 * the form empty. LoadDesign reads a design file and, through DesignLoadOptions, also collects
 * warnings. initTestCase must register the setup controls and TProbe before any design names them.
 * The picture tests write their files into a QTemporaryDir and put its path into the design.
 */
#include "DesignLoader.h"
#include "SetupCtrls.h"
#include "TBoardImage.h"
#include "TComponent.h"
#include "TControl.h"
#include "TForm.h"
#include "TMenu.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// A form with one handler, as designs bind them.
class TProbeForm : public TForm
{
    Q_OBJECT
public:
    using TForm::TForm;
    // Senders of each ProbeClick call, in call order, so a test can check which components reached
    // the handler.
    QList<QObject *> clicks;
    // Invokable but not a slot, so the loader must refuse it as a handler (row "handler that is
    // only invokable").
    Q_INVOKABLE void ProbeInvokable(QObject *) {}
public slots:
    // The one handler shape a design may bind: a public slot that takes the sender as QObject*.
    void ProbeClick(QObject *Sender) { clicks << Sender; }
    // Public slot without the sender parameter, refused for taking the wrong parameters.
    void ProbeNoSender() {}
signals:
    // Has the handler's signature but is a signal, so the loader refuses it as not a slot.
    void ProbeSignal(QObject *Sender);
private slots:
    // Right signature but private, so it is refused as not a public slot.
    void ProbePrivate(QObject *) {}
};

// A component that records what the loader wrote and when.
class TProbe : public TControl
{
    Q_OBJECT
    Q_PROPERTY(int Count READ count WRITE setCount)
    Q_PROPERTY(QStringList Lines READ lines WRITE setLines)
    Q_PROPERTY(TColor Color READ color WRITE setColor)
    Q_PROPERTY(QFont Font READ font WRITE setFont)
    Q_PROPERTY(TProbe *Buddy READ buddy WRITE setBuddy)
public:
    using TControl::TControl;
    int count() const { return m_count; }
    void setCount(int c)
    {
        m_count = c;
        // Notes whether the loader was still loading when it wrote Count;
        // loadsValuesReferencesAndHandlers expects true, which shows that writes happen inside the
        // loading phase.
        loadingAtWrite = IsLoading(this);
    }
    QStringList lines() const { return m_lines; }
    void setLines(const QStringList &l) { m_lines = l; }
    TColor color() const { return m_color; }
    void setColor(TColor c) { m_color = c; }
    TProbe *buddy() const { return m_buddy; }
    void setBuddy(TProbe *b) { m_buddy = b; }
    // Counting calls shows Loaded runs once per load, and the buddy captured here shows that
    // Buddy, a reference to a component listed later, was already resolved by then.
    Q_INVOKABLE void Loaded() override
    {
        loadedCalls++;
        buddyAtLoaded = m_buddy;
    }
    // These three fields are filled by setCount and Loaded for the tests to inspect.
    bool loadingAtWrite = false;
    int loadedCalls = 0;
    TProbe *buddyAtLoaded = nullptr;

private:
    int m_count = 0;
    QStringList m_lines;
    TColor m_color = clBtnFace;
    TProbe *m_buddy = nullptr;
};

class tst_DesignLoader : public QObject
{
    Q_OBJECT

private:
    // Wraps component objects into a whole design for a TProbeForm named Form. components is
    // pasted raw between the array brackets, so callers pass comma-separated objects, and an empty
    // string gives a form without components; formProps must be a JSON object.
    static QByteArray design(const QByteArray &components, const QByteArray &formProps = "{}")
    {
        return "{ \"class\": \"TProbeForm\", \"name\": \"Form\", \"properties\": " + formProps +
               ", \"components\": [" + components + "] }";
    }

private slots:
    void initTestCase()
    {
        RegisterSetupCtrls();
        RegisterComponentClass<TProbe>();
    }

    void loadsValuesReferencesAndHandlers()
    {
        TProbeForm form;
        // One design with each property kind: integers, a string list, a hex colour, a set, an
        // enum, a nested font, a reference to the later component B, handlers, a child component
        // and a menu whose items are parented to items.
        LoadDesignData(&form,
                       design(R"(
            {"name": "A", "class": "TProbe", "properties": {
                "Left": 10, "Top": 20, "Width": 30, "Height": 40, "Count": 7,
                "Lines": ["one", "two"], "Color": "$0000FF", "Anchors": "[akLeft, akBottom]",
                "Align": "alNone", "Font": {"Name": "Tahoma", "Height": -13, "Style": ["fsBold"]},
                "Buddy": "B", "OnClick": "ProbeClick"}},
            {"name": "B", "class": "TProbe", "parent": "A", "properties": {"Visible": false}},
            {"name": "M", "class": "TMainMenu"},
            {"name": "File", "class": "TMenuItem", "parent": "M", "properties": {"Caption": "&File"}},
            {"name": "Quit", "class": "TMenuItem", "parent": "File", "properties": {"OnClick": "ProbeClick"}})",
                              R"({"Caption": "Probe", "Color": "clWhite", "Menu": "M"})"),
                       "probe.json");
        auto *a = form.findChild<TProbe *>("A");
        auto *b = form.findChild<TProbe *>("B");
        auto *menu = form.findChild<TMainMenu *>("M");
        QVERIFY(a && b && menu);
        QCOMPARE(form.windowTitle(), QString("Probe"));
        QCOMPARE(form.color(), clWhite);
        QCOMPARE(form.menu(), menu);
        // A component without a parent goes on the form's client area; one with a parent goes into
        // that component.
        QCOMPARE(a->parentWidget(), form.clientArea());
        QCOMPARE(b->parentWidget(), a);
        QCOMPARE(a->geometry(), QRect(10, 20, 30, 40));
        QCOMPARE(a->count(), 7);
        QCOMPARE(a->lines(), QStringList({"one", "two"}));
        // The design writes the colour as $0000FF and the test expects clRed; colours are compared
        // as 32-bit integers.
        QCOMPARE(qint32(a->color()), qint32(clRed));
        QCOMPARE(a->anchors(), TAnchors(akLeft | akBottom));
        // A font Height of -13 is expected to give a pixel size of 13.
        QCOMPARE(a->font().pixelSize(), 13);
        QVERIFY(a->font().bold());
        QCOMPARE(a->buddy(), b);
        // Checks the stored Visible flag; the form is never shown, so Qt's isVisible would be
        // false for every widget anyway.
        QVERIFY(!b->visibleFlag());
        // The main menu holds File, and File holds Quit, so items parented to items nest.
        QCOMPARE(menu->Count(), 1);
        QCOMPARE(menu->Items(0)->Count(), 1);
        QCOMPARE(menu->Items(0)->Items(0)->objectName(), QString("Quit"));

        // Values are written while loading; Loaded runs once everything is resolved.
        QVERIFY(a->loadingAtWrite);
        QVERIFY(!IsLoading(a));
        QCOMPARE(a->loadedCalls, 1);
        QCOMPARE(a->buddyAtLoaded, b);

        // Handlers reach the form's slot with the component as sender.
        a->Click();
        menu->Items(0)->Items(0)->trigger();
        QCOMPARE(form.clicks, QList<QObject *>({a, menu->Items(0)->Items(0)}));
    }

    // Each row is a design the loader must reject, with the pieces of text its message must
    // contain; their order in the message is not checked.
    void brokenDesigns_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("mentions");

        QTest::newRow("malformed JSON")
            << QByteArray("{ \"class\": \"TProbeForm\",\n  \"name\" \"Form\" }")
            << QStringList{"malformed JSON at line 2, column 10"};
        // Valid JSON is still refused when it is not an object.
        QTest::newRow("not an object") << QByteArray("[1, 2]") << QStringList{"JSON object"};
        // The design's form class must match the form being loaded into, and the message names
        // both.
        QTest::newRow("wrong form class")
            << QByteArray(R"({"class": "TOtherForm", "name": "Form"})")
            << QStringList{"TOtherForm", "TProbeForm"};
        QTest::newRow("unknown class") << design(R"({"name": "X", "class": "TNoSuchThing"})")
                                       << QStringList{"\"X\"", "unknown class", "TNoSuchThing"};
        // Lefty is one letter away from Left, so a suggestion is expected; Zebra below is checked
        // only for the plain unknown-property text.
        QTest::newRow("unknown property")
            << design(R"({"name": "X", "class": "TProbe", "properties": {"Lefty": 3}})")
            << QStringList{"\"X\"", "\"Lefty\"", "unknown property", "did you mean \"Left\"?"};
        QTest::newRow("misspelt property")
            << design(R"({"name": "X", "class": "TProbe", "properties": {"Cuont": 3}})")
            << QStringList{"\"Cuont\"", "unknown property of TProbe; did you mean \"Count\"?"};
        QTest::newRow("property far from any")
            << design(R"({"name": "X", "class": "TProbe", "properties": {"Zebra": 3}})")
            << QStringList{"\"Zebra\"", "unknown property of TProbe"};
        // geometry is a Qt property of every widget, yet it is refused, so only declared design
        // properties can be written.
        QTest::newRow("Qt-only property")
            << design(R"({"name": "X", "class": "TProbe", "properties": {"geometry": 3}})")
            << QStringList{"\"X\"", "\"geometry\"", "unknown property"};
        QTest::newRow("text for a number")
            << design(R"({"name": "X", "class": "TProbe", "properties": {"Left": "ten"}})")
            << QStringList{"\"X\"", "\"Left\"", "whole number", "\"ten\""};
        QTest::newRow("fraction for a number")
            << design(R"({"name": "X", "class": "TProbe", "properties": {"Count": 1.5}})")
            << QStringList{"\"Count\"", "whole number"};
        // 1e12 is whole but too large for the int Count.
        QTest::newRow("number out of range")
            << design(R"({"name": "X", "class": "TProbe", "properties": {"Count": 1e12}})")
            << QStringList{"\"Count\"", "out of range"};
        // Flags take only JSON booleans; the number 1 is refused.
        QTest::newRow("number for a flag")
            << design(R"({"name": "X", "class": "TProbe", "properties": {"Visible": 1}})")
            << QStringList{"\"Visible\"", "true or false"};
        // Enum and set errors list all members, in declaration order.
        QTest::newRow("unknown enum member")
            << design(R"({"name": "X", "class": "TProbe", "properties": {"Align": "alMiddle"}})")
            << QStringList{"\"Align\"", "alMiddle", "no member",
                           "its members are alNone, alTop, alBottom, alLeft, alRight, alClient"};
        QTest::newRow("unknown set member")
            << design(
                   R"({"name": "X", "class": "TProbe", "properties": {"Anchors": "[akLeft, akUp]"}})")
            << QStringList{"\"Anchors\"", "akUp", "no member",
                           "its members are akLeft, akTop, akRight, akBottom"};
        // A set must be written in brackets, and the message shows the bracketed form.
        QTest::newRow("set without brackets")
            << design(R"({"name": "X", "class": "TProbe", "properties": {"Anchors": "akLeft"}})")
            << QStringList{"\"Anchors\"", "[akLeft, akTop]"};
        QTest::newRow("unknown colour")
            << design(R"({"name": "X", "class": "TProbe", "properties": {"Color": "clPuce"}})")
            << QStringList{"\"Color\"", "colour"};
        QTest::newRow("lines not texts")
            << design(R"({"name": "X", "class": "TProbe", "properties": {"Lines": ["a", 2]}})")
            << QStringList{"\"Lines\"", "array of texts"};
        // An error inside a nested value names its path, as Font.Style.
        QTest::newRow("unknown font style")
            << design(
                   R"({"name": "X", "class": "TProbe", "properties": {"Font": {"Style": ["fsWavy"]}}})")
            << QStringList{"\"Font.Style\"", "fsWavy"};
        // References are looked up by name among the design's components and then checked against
        // the class the property takes.
        QTest::newRow("reference to nothing")
            << design(R"({"name": "X", "class": "TProbe", "properties": {"Buddy": "Nobody"}})")
            << QStringList{"\"X\"", "\"Buddy\"", "\"Nobody\""};
        QTest::newRow("reference of the wrong class")
            << design(R"({"name": "M", "class": "TMainMenu"},
                         {"name": "X", "class": "TProbe", "properties": {"Buddy": "M"}})")
            << QStringList{"\"Buddy\"", "TMainMenu", "TProbe"};
        // Handler errors name the slot signature that was looked for, QObject* included.
        QTest::newRow("handler that names nothing")
            << design(
                   R"({"name": "X", "class": "TProbe", "properties": {"OnClick": "NoSuchClick"}})")
            << QStringList{"\"X\"", "\"OnClick\"", "TProbeForm has no slot NoSuchClick(QObject*)"};
        QTest::newRow("misspelt handler")
            << design(R"({"name": "X", "class": "TProbe", "properties": {"OnClick": "ProbeClik"}})")
            << QStringList{"\"OnClick\"", "TProbeForm has no slot ProbeClik(QObject*)",
                           "did you mean \"ProbeClick\"?"};
        QTest::newRow("handler without the sender")
            << design(
                   R"({"name": "X", "class": "TProbe", "properties": {"OnClick": "ProbeNoSender"}})")
            << QStringList{"\"OnClick\"", "ProbeNoSender() takes the wrong parameters",
                           "ProbeNoSender(QObject*)"};
        QTest::newRow("handler that is a signal")
            << design(
                   R"({"name": "X", "class": "TProbe", "properties": {"OnClick": "ProbeSignal"}})")
            << QStringList{"\"OnClick\"", "ProbeSignal(QObject*) is not a slot"};
        QTest::newRow("handler that is only invokable")
            << design(
                   R"({"name": "X", "class": "TProbe", "properties": {"OnClick": "ProbeInvokable"}})")
            << QStringList{"\"OnClick\"", "ProbeInvokable(QObject*) is not a slot"};
        QTest::newRow("handler that is a private slot")
            << design(
                   R"({"name": "X", "class": "TProbe", "properties": {"OnClick": "ProbePrivate"}})")
            << QStringList{"\"OnClick\"", "ProbePrivate(QObject*) is not a public slot"};
        // parent must name a component of the design.
        QTest::newRow("unknown parent")
            << design(R"({"name": "X", "class": "TProbe", "parent": "Ghost"})")
            << QStringList{"\"X\"", "Ghost"};
        QTest::newRow("name used twice")
            << design(R"({"name": "X", "class": "TProbe"}, {"name": "X", "class": "TProbe"})")
            << QStringList{"\"X\"", "twice"};
        QTest::newRow("component without a name")
            << design(R"({"class": "TProbe"})") << QStringList{"TProbe", "no name"};
        // With no components at all, a wrongly typed form property is reported under the form's
        // name "Form".
        QTest::newRow("form property of the wrong type")
            << design("", R"({"Caption": 5})") << QStringList{"\"Form\"", "\"Caption\"", "text"};
    }

    void brokenDesigns()
    {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, mentions);
        TProbeForm form;
        // LoadDesignData must throw; reaching QFAIL means it returned normally.
        try {
            LoadDesignData(&form, json, "broken.json");
            QFAIL("the broken design loaded");
        } catch (const EDesignError &error) {
            const QString message = error.message();
            // Each message starts with the file name given to the loader followed by ": ".
            QVERIFY2(message.startsWith("broken.json: "), qPrintable(message));
            for (const QString &m : mentions)
                QVERIFY2(message.contains(m), qPrintable(message + " lacks " + m));
        }
        // Nothing half-built stays behind.
        QCOMPARE(form.clientArea()->findChildren<QWidget *>().size(), 0);
        QCOMPARE(form.findChildren<TMainMenu *>().size(), 0);
        // The loading state must be over even though the load threw.
        QVERIFY(!IsLoading(&form));
    }

    // A picture that cannot be read completely leaves the property empty and
    // is reported with the design, component, property and file; everything
    // else of the design loads.
    void unreadablePictures_data()
    {
        QTest::addColumn<QByteArray>("content"); // null: there is no file
        QTest::addColumn<QString>("reason");     // empty: the picture loads

        // The real picture is read from the source tree through SOURCE_DIR, so these rows need
        // assets/board.jpg.
        QFile real(SOURCE_DIR "/assets/board.jpg");
        QVERIFY(real.open(QIODevice::ReadOnly));
        const QByteArray jpeg = real.readAll();
        QByteArray garbled = jpeg;
        // Overwrites bytes 200 to 1999 with a pattern, leaving the first 200 bytes and everything
        // from 2000 on as they were; the loader must report this as unreadable, not as cut short.
        for (int i = 200; i < 2000; ++i)
            garbled[i] = char(i * 7);
        // QByteArray() is null and means no file is written, while QByteArray("") is not null and
        // gives an empty file.
        QTest::newRow("missing") << QByteArray() << "no picture could be read";
        QTest::newRow("empty file") << QByteArray("") << "no picture could be read";
        QTest::newRow("text, no picture") << QByteArray("a board") << "no picture could be read";
        QTest::newRow("garbled JPEG") << garbled << "no picture could be read";
        // Truncated files get their own reason, whether half is gone or only the last byte.
        QTest::newRow("JPEG cut in half") << jpeg.left(jpeg.size() / 2) << "is cut short";
        QTest::newRow("JPEG without its last byte") << jpeg.chopped(1) << "is cut short";
        QTest::newRow("whole JPEG") << jpeg << QString();
    }

    void unreadablePictures()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = dir.filePath("board.jpg");
        // Only non-null content is written; for a null row the path names no file.
        if (!content.isNull()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        TProbeForm form;
        // A picture problem is returned instead of thrown; AutoSize false keeps Width at 50
        // whatever the picture does, so the width check shows the rest of the component still
        // loaded.
        const QStringList problems = LoadDesignData(&form,
                                                    design(R"({"name": "X", "class": "TBoardImage",
                      "properties": {"AutoSize": false, "Width": 50, "Picture": ")" +
                                                           path.toUtf8() + R"("}})"),
                                                    "pictures.json");
        auto *board = form.findChild<TBoardImage *>("X");
        QVERIFY(board);
        QCOMPARE(board->width(), 50);
        if (reason.isEmpty()) {
            QCOMPARE(problems, QStringList());
            // 517 by 480 is the size of assets/board.jpg, checked only when the whole file is
            // there.
            QCOMPARE(board->picture().size(), QSize(517, 480));
            return;
        }
        // Exactly one problem, prefixed with file, component and property, naming both the reason
        // and the path.
        QCOMPARE(problems.size(), 1);
        const QString problem = problems.first();
        QVERIFY2(problem.startsWith("pictures.json: component \"X\", property \"Picture\": "),
                 qPrintable(problem));
        QVERIFY2(problem.contains(reason) && problem.contains(path), qPrintable(problem));
        // A failed picture leaves the property null, not partly read.
        QVERIFY(board->picture().isNull());
    }

    // Where a picture named by resource path comes from when it is not
    // compiled in, what is said when it cannot be found, and the advice for a
    // picture given as a path on disk. %DIR% is the design's folder.
    void pictureAdvice_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QByteArray>("qrc"); // beside the design; null: none
        QTest::addColumn<QString>("kind");   // "loads", "problem" or "warning"
        QTest::addColumn<QStringList>("mentions");

        // Maps :/probe/board.jpg through an alias onto photo/board.jpg beside the design.
        const QByteArray listed = R"(<RCC><qresource prefix="/probe">
            <file alias="board.jpg">photo/board.jpg</file></qresource></RCC>)";
        // Lists other.jpg under /probe, a file pictureAdvice never creates.
        const QByteArray other = R"(<RCC><qresource prefix="/probe">
            <file>other.jpg</file></qresource></RCC>)";
        QTest::newRow("resource found through the .qrc beside the design")
            << ":/probe/board.jpg" << listed << "loads" << QStringList();
        // The advice names the .qrc beside the design and gives the entry to add, with the prefix
        // the path used.
        QTest::newRow("resource the .qrc beside does not list")
            << ":/probe/missing.jpg" << other << "problem"
            << QStringList{"no picture could be read", "list it in %DIR%/probe.qrc",
                           "<qresource prefix=\"/probe\"><file>missing.jpg</file>"};
        QTest::newRow("resource listed, file not there")
            << ":/probe/other.jpg" << other << "problem"
            << QStringList{"%DIR%/probe.qrc lists it as \"%DIR%/other.jpg\""};
        QTest::newRow("resource without any .qrc")
            << ":/probe/board.jpg" << QByteArray() << "problem"
            << QStringList{"list it in a .qrc file compiled into the program",
                           "<qresource prefix=\"/probe\"><file>board.jpg</file>"};
        // A path on disk loads the picture but draws a warning that advises a resource path
        // instead.
        QTest::newRow("path on disk")
            << "%DIR%/photo/board.jpg" << QByteArray() << "warning"
            << QStringList{"component \"X\", property \"Picture\": \"%DIR%/photo/board.jpg\" "
                           "is a path on disk",
                           "\":/prefix/board.jpg\""};
    }

    void pictureAdvice()
    {
        QFETCH(QString, picture);
        QFETCH(QByteArray, qrc);
        QFETCH(QString, kind);
        QFETCH(QStringList, mentions);
        QTemporaryDir dir;
        // Every row gets photo/board.jpg beside the design, the file the listed .qrc points at and
        // the disk-path row names.
        QVERIFY(QDir(dir.path()).mkdir("photo"));
        QVERIFY(QFile::copy(SOURCE_DIR "/assets/board.jpg", dir.filePath("photo/board.jpg")));
        if (!qrc.isNull()) {
            QFile f(dir.filePath("probe.qrc"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(qrc);
        }
        // The design goes into a file and is read with LoadDesign, so the loader knows the
        // design's folder, where the .qrc is looked for.
        const QString file = dir.filePath("design.json");
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // %DIR% becomes the temporary folder before the design is written; the fetched picture
            // string is changed in place.
            f.write(design(R"({"name": "X", "class": "TBoardImage", "properties": {"Picture": ")" +
                           picture.replace("%DIR%", dir.path()).toUtf8() + R"("}})"));
        }
        TProbeForm form;
        QStringList warnings;
        DesignLoadOptions options;
        options.warnings = &warnings;
        const QStringList problems = LoadDesign(&form, file, options);
        auto *board = form.findChild<TBoardImage *>("X");
        QVERIFY(board);
        // Problem rows are checked against the returned problems, the others against the warnings;
        // "loads" expects no warning, and the picture is null only for problem rows.
        const QStringList said = kind == "problem" ? problems : warnings;
        QCOMPARE(said.size(), kind == "loads" ? 0 : 1);
        QCOMPARE(board->picture().isNull(), kind == "problem");
        // Each mention is taken by value so %DIR% can be replaced in the copy.
        for (QString m : mentions) {
            m.replace("%DIR%", dir.path());
            QVERIFY2(said.first().contains(m), qPrintable(said.first() + " lacks " + m));
        }
        // Warning and plain rows must not also produce problems.
        if (kind != "problem")
            QCOMPARE(problems, QStringList());
    }
};

QTEST_MAIN(tst_DesignLoader)
#include "tst_designloader.moc"
