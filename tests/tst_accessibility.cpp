// What a screen reader learns of the program through Qt's accessibility
// interfaces: rings are buttons named by their option, jumper drawings say
// where their cap sits, option groups are groupings named by their option, and
// the title and the instructions are readable text.

#include "OffscreenMain.h"
#include "SetupAccessible.h"
#include "ShownProduct.h"
#include "TBoardHighlight.h"
#include "TComboBox.h"
#include "THelpForm.h"
#include "TJumper.h"
#include "TLabel.h"
#include "TMainForm.h"
#include "TPopupForm.h"
#include "TRadioPanel.h"
#include "TRichEdit.h"
#include "TSetupSupporter.h"
#include "TestSupport.h"

#include <QAccessible>

class tst_Accessibility : public QObject
{
    Q_OBJECT

    std::unique_ptr<TMainForm> form;

    bool showForm(bool withSupporter = false)
    {
        form = ShowProduct(withSupporter);
        return form != nullptr;
    }

    static QAccessibleInterface *of(QObject *o) { return QAccessible::queryAccessibleInterface(o); }

    static QList<QObject *> childObjects(QAccessibleInterface *iface)
    {
        QList<QObject *> objects;
        for (int i = 0; i < iface->childCount(); ++i) {
            if (QAccessibleInterface *child = iface->child(i))
                objects << child->object();
        }
        return objects;
    }

    static void groups()
    {
        QTest::addColumn<QString>("highlight");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("jumper");
        QTest::addColumn<QString>("jumperName");
        QTest::addColumn<QString>("cap");
        for (const ProductGroup &g : ProductGroups)
            QTest::newRow(g.caption) << g.highlight << g.caption << g.panel << g.list << g.jumper
                                     << g.jumperName << g.cap;
    }

private slots:
    void cleanup() { form.reset(); }

    // A ring is a button named by its pop-up's caption; pressing it opens the
    // pop-up pinned, as a click does.
    void ringIsAButton_data() { groups(); }

    void ringIsAButton()
    {
        QFETCH(QString, highlight);
        QFETCH(QString, caption);
        QVERIFY(showForm());
        auto *ring = form->findChild<TBoardHighlight *>(highlight);
        QVERIFY(ring);
        QAccessibleInterface *iface = of(ring);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::Button);
        QCOMPARE(iface->text(QAccessible::Name), caption);
        QVERIFY(iface->parent());
        QCOMPARE(iface->parent()->object(), ring->parentWidget());
        QAccessibleActionInterface *actions = iface->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        QVERIFY(!ring->popup());
        actions->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(ring->popup());
        QVERIFY(ring->popup()->isVisible());
        QVERIFY(ring->pinned());
    }

    // An option group is a grouping named by its option once it sits in its
    // pop-up, holding the list, labelled with the option, and the jumper
    // drawing, named by the labels beside it and saying in words where its
    // cap sits; the explanatory text is named. Until then the group is parked,
    // hidden, on the main window and is not in the tree at all.
    void optionGroupIsAGrouping_data() { groups(); }

    void optionGroupIsAGrouping()
    {
        QFETCH(QString, highlight);
        QFETCH(QString, caption);
        QFETCH(QString, panel);
        QFETCH(QString, list);
        QFETCH(QString, jumper);
        QFETCH(QString, jumperName);
        QFETCH(QString, cap);
        QVERIFY(showForm());
        auto *group = form->findChild<TRadioPanel *>(panel);
        QVERIFY(group);
        QAccessibleInterface *iface = of(group);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::Grouping);
        QCOMPARE(iface->text(QAccessible::Name), QString());
        QAccessibleInterface *parked = of(group->parentWidget());
        QVERIFY(!childObjects(parked).contains(group));
        QCOMPARE(parked->indexOfChild(iface), -1);

        auto *ring = form->findChild<TBoardHighlight *>(highlight);
        ring->OpenPinned();
        QVERIFY(ring->popup());
        QCOMPARE(group->window(), ring->popup());
        QCOMPARE(iface->text(QAccessible::Name), caption);
        QAccessibleInterface *client = of(group->parentWidget());
        QVERIFY(childObjects(client).contains(group));
        QCOMPARE(iface->parent()->object(), group->parentWidget());
        const QList<QObject *> children = childObjects(iface);
        auto *box = form->findChild<QWidget *>(list);
        auto *drawing = form->findChild<TJumper *>(jumper);
        QVERIFY(box && drawing);
        QVERIFY(children.contains(box));
        QVERIFY(children.contains(drawing));

        QStringList labels;
        for (const auto &[label, relation] : of(box)->relations(QAccessible::Label))
            labels << label->text(QAccessible::Name);
        QCOMPARE(labels, QStringList{caption});

        QAccessibleInterface *jumperIface = of(drawing);
        QCOMPARE(jumperIface->text(QAccessible::Name), jumperName);
        QCOMPARE(jumperIface->text(QAccessible::Description), cap);
        QVERIFY(jumperIface->state().focusable);

        QAccessibleInterface *memo = of(group->popupMemo());
        QVERIFY(memo);
        QCOMPARE(memo->text(QAccessible::Name), QStringLiteral("Explanation"));
    }

    // Pressing a jumper drawing through its accessible action switches it as
    // a click does: the list follows through the click handler and the
    // drawing reads its new place in words. The three-pin header's cap goes
    // from one pair to the other.
    void jumperPressReadsTheNewState_data()
    {
        QTest::addColumn<QString>("highlight");
        QTest::addColumn<QString>("jumper");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("cap");
        QTest::addColumn<int>("index");
        QTest::newRow("two pins") << "IRQDHighlight1"
                                  << "IRQDJumper"
                                  << "IRQDBox"
                                  << "closed" << 1;
        QTest::newRow("three pins") << "BENHighlight"
                                    << "ClockJumper"
                                    << "ClockBox"
                                    << "cap on TST" << 1;
    }

    void jumperPressReadsTheNewState()
    {
        QFETCH(QString, highlight);
        QFETCH(QString, jumper);
        QFETCH(QString, list);
        QFETCH(QString, cap);
        QFETCH(int, index);
        QVERIFY(showForm());
        auto *ring = form->findChild<TBoardHighlight *>(highlight);
        QVERIFY(ring);
        ring->OpenPinned();
        auto *drawing = form->findChild<TJumper *>(jumper);
        auto *box = form->findChild<TComboBox *>(list);
        QVERIFY(drawing && box);
        QAccessibleInterface *iface = of(drawing);
        QVERIFY(iface && iface->actionInterface());

        iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());

        QCOMPARE(iface->text(QAccessible::Description), cap);
        QCOMPARE(box->itemIndex(), index);
    }

    // An entry chosen from the keyboard in a focused list is told in words,
    // as a notification: Qt's bridge gives a screen reader nothing else to
    // read it by. A two-pin jumper the list switches tells its new state.
    void listChoiceIsTold_data()
    {
        QTest::addColumn<QString>("highlight");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("told");
        QTest::newRow("Buffer Enabling") << "BENHighlight"
                                         << "ClockBox" << QStringList{"Software Enabled"};
        QTest::newRow("Timer Interrupt")
            << "IRQTHighlight"
            << "IRQTBox" << QStringList{"Enabled", "IRQT jumper, closed"};
    }

    void listChoiceIsTold()
    {
        QFETCH(QString, highlight);
        QFETCH(QString, list);
        QFETCH(QStringList, told);
        QVERIFY(showForm());
        auto *ring = form->findChild<TBoardHighlight *>(highlight);
        ring->OpenPinned();
        auto *box = form->findChild<TComboBox *>(list);
        QVERIFY(box);
        QTRY_VERIFY(box->hasFocus());
        static QStringList notices;
        notices.clear();
        SetupAccessible::setUpdateHandler([](QAccessibleEvent *event) {
            QAccessibleInterface *iface = event->accessibleInterface();
            if (event->type() == QAccessible::ObjectShow && iface &&
                iface->role() == QAccessible::Notification)
                notices << iface->text(QAccessible::Name);
        });
        QTest::keyClick(box, Qt::Key_Down);
        SetupAccessible::setUpdateHandler(nullptr);
        QCOMPARE(notices, told);
    }

    // The title across the main window and the instructions window's heading
    // and text can be read.
    void titleAndInstructionsAreText()
    {
        QVERIFY(showForm(true));
        TSetupSupporter *supporter = form->SetSup();
        QVERIFY(supporter);
        QTRY_VERIFY(supporter->helpForm() && supporter->helpForm()->isVisible());

        auto *title = form->findChild<TLabel *>(QStringLiteral("HeaderLabel"));
        QVERIFY(title);
        QVERIFY(!title->text().isEmpty());
        QAccessibleInterface *titleIface = of(title);
        QVERIFY(titleIface);
        QCOMPARE(titleIface->role(), QAccessible::StaticText);
        QCOMPARE(titleIface->text(QAccessible::Name), title->text());

        THelpForm *help = supporter->helpForm();
        QVERIFY(help->helpLabel());
        QAccessibleInterface *headingIface = of(help->helpLabel());
        QCOMPARE(headingIface->role(), QAccessible::StaticText);
        QCOMPARE(headingIface->text(QAccessible::Name), help->helpLabel()->text());

        TRichEdit *rich = help->helpRich();
        QVERIFY(rich);
        const QString text = rich->toPlainText();
        QVERIFY(text.size() > 100);
        QAccessibleInterface *richIface = of(rich);
        QVERIFY(richIface);
        QVERIFY(richIface->state().readOnly);
        QAccessibleTextInterface *readable = richIface->textInterface();
        QVERIFY(readable);
        QCOMPARE(readable->text(0, readable->characterCount()), text);
    }
};

OFFSCREEN_TEST_MAIN(tst_Accessibility)
#include "tst_accessibility.moc"
