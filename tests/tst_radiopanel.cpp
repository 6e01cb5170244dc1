/*
 * Checks how TRadioPanel behaves: the text of its properties when new, how it paints its bevels
 * and border, and when FinalAnchors turn into Anchors. It also checks the radio rule among its
 * two-pin jumpers with OnRadioChange, OnEnter and OnExit as focus moves through nested panels, and
 * hiding on first paint while designing. Each test builds its own panel and reads the results
 * through propertyText, grabbed pixels or a log written by handlers.
 */
#include "TComponent.h"
#include "TRadioPanel.h"
#include "TThreeJumper.h"
#include "TTwoJumper.h"
#include "TestSupport.h"

#include <QLineEdit>
#include <QMetaProperty>
#include <QtTest>

namespace {

QString bits(const TRadioPanel &panel)
{
    // Reads only direct two-pin jumper children, in creation order, as 1 for closed and 0 for
    // open; three-pin jumpers are skipped. For example, two jumpers with only the first closed
    // give "10".
    QString s;
    for (TTwoJumper *j : panel.findChildren<TTwoJumper *>(Qt::FindDirectChildrenOnly))
        s += j->closed() ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

} // namespace

class tst_RadioPanel : public QObject
{
    Q_OBJECT

private slots:
    void defaults_data()
    {
        // Each row names a property and the text propertyText gives for a new panel. Sets appear
        // joined by |, and empty Lines give "".
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("value");
        QTest::newRow("RadioEnabled") << "RadioEnabled"
                                      << "false";
        QTest::newRow("Lines") << "Lines"
                               << "";
        QTest::newRow("MemoHeight") << "MemoHeight"
                                    << "58";
        QTest::newRow("Align") << "Align"
                               << "alNone";
        QTest::newRow("Anchors") << "Anchors"
                                 << "akLeft|akTop";
        QTest::newRow("FinalAnchors") << "FinalAnchors"
                                      << "akLeft|akTop";
        QTest::newRow("BevelOuter") << "BevelOuter"
                                    << "bvNone";
        QTest::newRow("Color") << "Color"
                               << "clBtnFace";
        QTest::newRow("Visible") << "Visible"
                                 << "false";
        QTest::newRow("Width") << "Width"
                               << "194";
        QTest::newRow("Height") << "Height"
                                << "100";
    }

    void defaults()
    {
        QFETCH(QString, property);
        QFETCH(QString, value);
        // The panel has no parent and is never shown. Besides the property, the test checks that
        // it starts not hosted, with no popup memo, and not hidden by design.
        TRadioPanel panel;
        QCOMPARE(propertyText(&panel, property.toLatin1().constData()), value);
        QVERIFY(!panel.hosted());
        QVERIFY(!panel.popupMemo());
        QVERIFY(!panel.designHidden());
    }

    // A panel shows its colour and bevels, never its name.
    void paint_data()
    {
        QTest::addColumn<int>("outer");
        QTest::addColumn<int>("inner");
        QTest::addColumn<int>("border");
        QTest::addColumn<QList<QPoint>>("points");
        QTest::addColumn<QList<int>>("colours"); // QPalette roles, -1 for the panel colour
        // face (-1) stands for the panel's own Color. Other values are QPalette roles read from
        // the panel's palette, except Shadow, which is compared as black.
        const int face = -1;
        // At the default 194 x 100 size, (193, 99) is the bottom-right pixel. A one-pixel bevel
        // leaves (1, 1) in the face.
        QTest::newRow("plain") << int(bvNone) << int(bvNone) << int(bsNone)
                               << QList<QPoint>{{0, 0}, {193, 99}, {97, 50}}
                               << QList<int>{face, face, face};
        QTest::newRow("raised outer") << int(bvRaised) << int(bvNone) << int(bsNone)
                                      << QList<QPoint>{{0, 0}, {193, 99}, {1, 1}}
                                      << QList<int>{QPalette::Light, QPalette::Dark, face};
        QTest::newRow("lowered inner") << int(bvNone) << int(bvLowered) << int(bsNone)
                                       << QList<QPoint>{{0, 0}, {193, 99}, {1, 1}}
                                       << QList<int>{QPalette::Dark, QPalette::Light, face};
        // With a single border the outermost ring is black, and the raised bevel moves in by one
        // pixel: light at (1, 1), dark at (192, 98), and face from (2, 2).
        QTest::newRow("single border outside raised bevel")
            << int(bvRaised) << int(bvNone) << int(bsSingle)
            << QList<QPoint>{{0, 0}, {1, 1}, {192, 98}, {2, 2}}
            << QList<int>{QPalette::Shadow, QPalette::Light, QPalette::Dark, face};
    }

    void paint()
    {
        QFETCH(int, outer);
        QFETCH(int, inner);
        QFETCH(int, border);
        QFETCH(QList<QPoint>, points);
        QFETCH(QList<int>, colours);
        TRadioPanel panel;
        // The panel is given a name so the plain case can prove no caption is drawn: any text
        // pixel would differ from yellow.
        panel.setObjectName(QStringLiteral("BENPanel"));
        panel.setColor(clYellow); // unlike any palette colour
        panel.setBevelOuter(TBevelCut(outer));
        panel.setBevelInner(TBevelCut(inner));
        panel.setBorderStyle(TBorderStyle(border));
        const QImage image = panel.grab().toImage();
        for (int i = 0; i < points.size(); ++i) {
            const QColor expected = colours[i] == -1 ? QColor(Qt::yellow)
                                    : colours[i] == QPalette::Shadow
                                        ? QColor(Qt::black)
                                        : panel.palette().color(QPalette::ColorRole(colours[i]));
            QCOMPARE(image.pixel(points[i]), expected.rgb());
        }
        if (outer == bvNone && inner == bvNone) {
            // No caption: every pixel is the panel colour.
            int other = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    other += image.pixel(x, y) == qRgb(255, 255, 0) ? 0 : 1;
            QCOMPARE(other, 0);
        }
    }

    void finalAnchors_data()
    {
        QTest::addColumn<bool>("hostedFirst");
        QTest::addColumn<QString>("anchorsAfterWrite");
        QTest::newRow("not hosted keeps its anchors") << false << "akLeft|akTop";
        QTest::newRow("hosted takes them at once") << true << "akLeft|akTop|akRight|akBottom";
    }

    void finalAnchors()
    {
        // FinalAnchors written while the panel is not hosted leave Anchors at their default. A
        // hosted panel takes them at once, and either way becoming hosted takes them.
        QFETCH(bool, hostedFirst);
        QFETCH(QString, anchorsAfterWrite);
        QWidget window;
        TRadioPanel panel(&window);
        panel.setHosted(hostedFirst);
        panel.setFinalAnchors(akLeft | akTop | akRight | akBottom);
        QCOMPARE(propertyText(&panel, "Anchors"), anchorsAfterWrite);
        panel.setHosted(true);
        QCOMPARE(propertyText(&panel, "Anchors"), QStringLiteral("akLeft|akTop|akRight|akBottom"));
    }

    // jumpers: initial Closed of each two-pin jumper; clicks: index clicked in turn;
    // after: Closed of every jumper after each click; events: OnRadioChange count after each.
    void selectJumper_data()
    {
        QTest::addColumn<bool>("radioEnabled");
        QTest::addColumn<QString>("jumpers");
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QList<int>>("events");
        // With the rule on, closing an open jumper opens the others and reports only if one was
        // closed. Clicking a closed jumper keeps it closed and always reports. For example, "01"
        // clicked at 0, 1, 1 gives "10", "01", "01" with counts 1, 2, 3.
        QTest::newRow("rule off: each toggles on its own")
            << false << "01" << QList<int>{0, 0, 1} << QStringList{"11", "01", "00"}
            << QList<int>{0, 0, 0};
        QTest::newRow("one jumper: first click silent, later clicks report")
            << true << "0" << QList<int>{0, 0, 0} << QStringList{"1", "1", "1"}
            << QList<int>{0, 1, 2};
        QTest::newRow("closing one opens the other")
            << true << "01" << QList<int>{0, 1, 1} << QStringList{"10", "01", "01"}
            << QList<int>{1, 2, 3};
        QTest::newRow("closing the only open one of three")
            << true << "000" << QList<int>{2, 0} << QStringList{"001", "100"} << QList<int>{0, 1};
    }

    void selectJumper()
    {
        QFETCH(bool, radioEnabled);
        QFETCH(QString, jumpers);
        QFETCH(QList<int>, clicks);
        QFETCH(QStringList, after);
        QFETCH(QList<int>, events);
        TRadioPanel panel;
        panel.setRadioEnabled(radioEnabled);
        QList<TTwoJumper *> list;
        // For each character a three-pin jumper is created before the two-pin one, so the two
        // kinds alternate among the panel's children.
        for (QChar c : jumpers) {
            // A three-pin jumper between them is no part of the rule.
            new TThreeJumper(&panel);
            list << new TTwoJumper(&panel);
            list.last()->setClosed(c == QLatin1Char('1'));
        }
        int count = 0;
        QObject *sender = nullptr;
        // The sender is recorded to check that each report passes the jumper that was clicked.
        panel.setOnRadioChange(TNotifyEvent([&](QObject *s) {
            ++count;
            sender = s;
        }));
        for (int i = 0; i < clicks.size(); ++i) {
            // Cleared before each click so a sender left from an earlier report cannot satisfy the
            // check.
            sender = nullptr;
            const int before = count;
            list[clicks[i]]->Click();
            QCOMPARE(bits(panel), after[i]);
            QCOMPARE(count, events[i]);
            if (count > before)
                QCOMPARE(sender, list[clicks[i]]);
        }
        // Whatever the clicks, every three-pin jumper stays open.
        for (TThreeJumper *three : panel.findChildren<TThreeJumper *>())
            QCOMPARE(three->jumperState(), jsOpen);
    }

    // Focus moves as the names say, '-' activating another window and '+' coming
    // back; the log lists the enter and exit events raised.
    void enterExit_data()
    {
        QTest::addColumn<QStringList>("moves");
        QTest::addColumn<QStringList>("log");
        QTest::newRow("into the panel") << QStringList{"outside", "a"} << QStringList{"enter P"};
        QTest::newRow("panel itself") << QStringList{"outside", "P"} << QStringList{"enter P"};
        QTest::newRow("within the panel") << QStringList{"a", "b", "P"} << QStringList{"enter P"};
        QTest::newRow("out of the panel")
            << QStringList{"a", "outside"} << QStringList{"enter P", "exit P"};
        QTest::newRow("nested: outer before inner, inner exits first")
            << QStringList{"outside", "c", "b", "outside"}
            << QStringList{"enter P", "enter Q", "exit Q", "exit P"};
        QTest::newRow("another window and back is no move")
            << QStringList{"a", "-", "+"} << QStringList{"enter P"};
    }

    void enterExit()
    {
        QFETCH(QStringList, moves);
        QFETCH(QStringList, log);
        QWidget window;
        window.resize(300, 200);
        auto *outside = new QLineEdit(&window);
        outside->setObjectName(QStringLiteral("outside"));
        auto *p = new TRadioPanel(&window);
        p->setObjectName(QStringLiteral("P"));
        // P starts at y 40, below the outside edit. Q sits inside P at y 60 and holds c, so focus
        // on c lies within both panels.
        p->setBounds(0, 40, 300, 150);
        p->setVisible(true);
        auto *a = new QLineEdit(p);
        a->setObjectName(QStringLiteral("a"));
        auto *b = new QLineEdit(p);
        b->setObjectName(QStringLiteral("b"));
        b->move(0, 30);
        auto *q = new TRadioPanel(p);
        q->setObjectName(QStringLiteral("Q"));
        q->setBounds(0, 60, 200, 50);
        q->setVisible(true);
        auto *c = new QLineEdit(q);
        c->setObjectName(QStringLiteral("c"));
        QStringList seen;
        for (TRadioPanel *panel : {p, q}) {
            // Both panels share one log, and each entry names the panel that sent it.
            panel->setOnEnter(TNotifyEvent(
                [&seen](QObject *s) { seen << QStringLiteral("enter ") + s->objectName(); }));
            panel->setOnExit(TNotifyEvent(
                [&seen](QObject *s) { seen << QStringLiteral("exit ") + s->objectName(); }));
        }
        QWidget other;
        auto *otherEdit = new QLineEdit(&other);

        // Focus is set outside before the window shows, and the log is cleared after, so the
        // events of that start are never counted.
        outside->setFocus();
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTRY_COMPARE(QApplication::focusWidget(), outside);
        seen.clear();
        for (const QString &move : moves) {
            // '-' gives focus to an edit in another window. '+' brings the window back and expects
            // focus on the widget it had before. Neither may log an exit or an enter.
            if (move == QLatin1String("-")) {
                other.show();
                other.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&other));
                QTRY_COMPARE(QApplication::focusWidget(), otherEdit);
            } else if (move == QLatin1String("+")) {
                QWidget *before = window.focusWidget();
                window.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&window));
                QTRY_COMPARE(QApplication::focusWidget(), before);
            } else {
                auto *target = window.findChild<QWidget *>(move);
                if (move == QLatin1String("P"))
                    target = p;
                target->setFocus();
                // Within the active window, setFocus takes effect at once, so no wait is needed.
                QCOMPARE(QApplication::focusWidget(), target);
            }
        }
        QCOMPARE(seen, log);
    }

    void designModeFirstPaintHides_data()
    {
        QTest::addColumn<bool>("designing");
        QTest::newRow("design tool") << true;
        QTest::newRow("running") << false;
    }

    void designModeFirstPaintHides()
    {
        QFETCH(bool, designing);
        QWidget window;
        TRadioPanel panel(&window);
        // Marks the panel as being designed before it is first shown.
        if (designing)
            SetComponentState(&panel, csDesigning);
        panel.setVisible(true);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Grabbing paints the panel. After that first paint, a panel being designed has cleared
        // its visible flag and reports itself hidden by design, while a running panel stays
        // visible.
        panel.grab();
        QCOMPARE(panel.visibleFlag(), !designing);
        QCOMPARE(panel.designHidden(), designing);
    }
};

QTEST_MAIN(tst_RadioPanel)
#include "tst_radiopanel.moc"
