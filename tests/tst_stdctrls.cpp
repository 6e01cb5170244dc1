/*
 * Checks drop-down lists and labels built two ways: from a JSON form design and directly in code
 * through setters. For the design case, load wraps the given class and properties as a single
 * component named C1 inside a TForm and passes the design to LoadDesignData; each test then finds
 * C1 as a child of the form. The data slots supply rows of style, index or properties, and QtTest
 * feeds each row to the matching test through QFETCH. The drop-down test renders a real popup and
 * counts dark pixel columns in one row. The label tests compare sizes against QFontMetrics of the
 * same font.
 */
#include "DesignLoader.h"
#include "TComboBox.h"
#include "TForm.h"
#include "TLabel.h"

#include <QAbstractItemView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QtTest>

// Drop-down lists and labels as designs and code build them.
class tst_StdCtrls : public QObject
{
    Q_OBJECT

private:
    // Loads a form design holding one component of that class and properties.
    static void load(TForm &form, const QString &className, const QJsonObject &properties)
    {
        // Every component gets the name C1, which is the name the tests look up with findChild.
        const QJsonObject component{
            {"name", "C1"}, {"class", className}, {"properties", properties}};
        const QJsonObject design{
            {"class", "TForm"}, {"name", "Form"}, {"components", QJsonArray{component}}};
        // The design is handed over as JSON text made by toJson, together with a name for it.
        LoadDesignData(&form, QJsonDocument(design).toJson(), "stdctrls.json");
    }

private slots:
    void designedListStyles_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<int>("itemIndex");
        QTest::addColumn<bool>("editable");
        // An empty style leaves Style out of the design altogether, so this row checks the
        // default, which must be editable like csDropDown.
        QTest::newRow("no Style is csDropDown") << QString() << 1 << true;
        QTest::newRow("csDropDown") << "csDropDown" << 1 << true;
        QTest::newRow("csSimple") << "csSimple" << 0 << true;
        QTest::newRow("csDropDownList") << "csDropDownList" << 1 << false;
        // An ItemIndex of -1 means nothing is chosen, so the test then expects an empty current
        // text.
        QTest::newRow("csDropDownList, nothing chosen") << "csDropDownList" << -1 << false;
        QTest::newRow("csOwnerDrawFixed") << "csOwnerDrawFixed" << 0 << false;
    }
    void designedListStyles()
    {
        QFETCH(QString, style);
        QFETCH(int, itemIndex);
        QFETCH(bool, editable);
        QJsonObject properties{{"Items", QJsonArray{"one", "two"}}, {"ItemIndex", itemIndex}};
        if (!style.isEmpty())
            properties.insert("Style", style);
        TForm form;
        load(form, "TComboBox", properties);
        auto *list = form.findChild<TComboBox *>("C1");
        QVERIFY(list);
        QCOMPARE(list->isEditable(), editable);
        QCOMPARE(list->items(), QStringList({"one", "two"}));
        QCOMPARE(list->itemIndex(), itemIndex);
        // Index 1 maps to "two" and index -1 to an empty string; the guard keeps at() from ever
        // getting a negative index.
        const QString chosen = itemIndex < 0 ? QString() : list->items().at(itemIndex);
        QCOMPARE(list->currentText(), chosen);
        // Only the styles that take free text have a line edit, and it shows the choice.
        const QList<QLineEdit *> edits = list->findChildren<QLineEdit *>();
        // One line edit is expected for the editable styles and none for the others, so an edit
        // left behind would fail here.
        QCOMPARE(edits.size(), editable ? 1 : 0);
        if (editable)
            QCOMPARE(edits.first()->text(), chosen);
    }

    void listBuiltInCode()
    {
        TComboBox list;
        QCOMPARE(list.comboStyle(), csDropDown);
        QVERIFY(list.isEditable());
        list.setItems({"one", "two", "three"});
        list.setItemIndex(2);
        // The style is switched after items and index are set, so the index must survive the
        // change in both directions, from editable to not and back.
        list.setComboStyle(csDropDownList);
        QVERIFY(!list.isEditable());
        QCOMPARE(list.itemIndex(), 2);
        list.setComboStyle(csSimple);
        QVERIFY(list.isEditable());
        QCOMPARE(list.itemIndex(), 2);
        // Back in an editable style, the line edit shows the chosen entry, and index 2 is "three".
        QCOMPARE(list.lineEdit()->text(), QString("three"));
    }

    // Entries laid out in columns by a tab, as calibration readings are: the
    // drop-down must draw both columns whole, not cut the second at its edge.
    void dropDownShowsTabbedEntries_data()
    {
        QTest::addColumn<int>("boxWidth");
        QTest::newRow("box narrower than the entries") << 90;
        QTest::newRow("box as wide as designed") << 144;
    }

    void dropDownShowsTabbedEntries()
    {
        QFETCH(int, boxWidth);
        QWidget window;
        window.resize(400, 300);
        TComboBox list(&window);
        list.setComboStyle(csDropDownList);
        list.setItems({"Channel 0\t-4.375 V", "Channel 1\t-3.125 V"});
        // At 90 pixels the box is narrower than the entries, so this row checks that the popup is
        // not limited to the box's width.
        list.setWidth(boxWidth);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        list.showPopup();
        QAbstractItemView *view = list.view();
        // This polls, since the popup may not yet be visible right after showPopup returns.
        QTRY_VERIFY(view->isVisible());

        // The columns of the unselected second entry that hold ink: a cut-off
        // second column leaves far fewer of them than both texts need.
        const QImage shot = view->viewport()->grab().toImage();
        // Only the vertical span of row 1 is scanned, across the full width of the viewport.
        const QRect row = view->visualRect(list.model()->index(1, 0));
        int inked = 0;
        for (int x = 0; x < shot.width(); ++x) {
            for (int y = row.top(); y <= row.bottom(); ++y) {
                // A column counts once as soon as any pixel in it is darker than gray 110; the
                // break then moves on to the next column.
                if (qGray(shot.pixel(x, y)) < 110) {
                    ++inked;
                    break;
                }
            }
        }
        const QFontMetrics metrics(view->font());
        // Spaces and the tab are left out of the expected width. For example, if the two texts
        // measure 60 and 50 pixels, text is 110 and at least 110*3/5 = 66 inked columns are
        // needed, since glyphs leave blank columns between strokes.
        const int text = metrics.horizontalAdvance(QStringLiteral("Channel1")) +
                         metrics.horizontalAdvance(QStringLiteral("-3.125V"));
        QVERIFY2(
            inked >= text * 3 / 5,
            qPrintable(QStringLiteral("%1 inked columns for %2 of text").arg(inked).arg(text)));
        list.hidePopup();
    }

    void designedLabelBounds_data()
    {
        QTest::addColumn<QJsonObject>("properties");
        QTest::addColumn<QRect>("bounds");
        const QJsonObject font{
            {"Name", "DejaVu Sans"}, {"Height", -13}, {"Style", QJsonArray{"fsBold"}}};
        QTest::newRow("AutoSize takes the caption in the design font")
            << QJsonObject{{"Left", 5}, {"Top", 6}, {"Caption", "Timer"}, {"Font", font}}
            << QRect(5, 6, 0, 0);
        QTest::newRow("an empty caption is one line high")
            << QJsonObject{{"Left", 5}, {"Top", 6}, {"Font", font}} << QRect(5, 6, 0, 0);
        QTest::newRow("without AutoSize the design's size holds")
            << QJsonObject{{"Left", 5},         {"Top", 6},           {"Width", 90}, {"Height", 30},
                           {"AutoSize", false}, {"Caption", "Timer"}, {"Font", font}}
            << QRect(5, 6, 90, 30);
    }
    void designedLabelBounds()
    {
        QFETCH(QJsonObject, properties);
        QFETCH(QRect, bounds);
        TForm form;
        load(form, "TLabel", properties);
        auto *label = form.findChild<TLabel *>("C1");
        QVERIFY(label);
        const QString caption = properties.value("Caption").toString();
        QCOMPARE(label->caption(), caption);
        QCOMPARE(label->font().pixelSize(), 13);
        QVERIFY(label->font().bold());
        QCOMPARE(label->pos(), bounds.topLeft());
        // The label's own autoSize decides which check runs, so rows without an AutoSize property
        // test whatever the default is.
        if (label->autoSize()) {
            const QFontMetrics metrics(label->font());
            // An empty caption is measured as a single space to get one line's height, while its
            // width is expected to be 0.
            const QSize text = metrics.size(0, caption.isEmpty() ? QStringLiteral(" ") : caption);
            QCOMPARE(label->size(), QSize(caption.isEmpty() ? 0 : text.width(), text.height()));
        } else {
            QCOMPARE(label->size(), bounds.size());
        }
    }

    void labelBuiltInCode()
    {
        QWidget parent;
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(20);
        // The label gets its font from the parent, so the font is set before the label is created.
        parent.setFont(font);
        TLabel label(&parent);
        const QFontMetrics metrics(font);
        // Empty, it is as high as a line of its font and has no width.
        QCOMPARE(label.size(), QSize(0, metrics.size(0, QStringLiteral(" ")).height()));
        label.setCaption(QStringLiteral("Interrupt"));
        QCOMPARE(label.size(), metrics.size(0, QStringLiteral("Interrupt")));
        QFont small = font;
        small.setPixelSize(10);
        label.setFont(small);
        // Changing only the font must measure the caption again.
        QCOMPARE(label.size(), QFontMetrics(small).size(0, QStringLiteral("Interrupt")));
    }

    // A hidden label measures late; no way of reading its size may see the old one.
    void hiddenLabelIsMeasuredBeforeAnyReadOfItsSize()
    {
        QWidget parent;
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(20);
        parent.setFont(font);
        auto *label = new TLabel(&parent);
        const QWidget *asWidget = label;
        const QSize wide = QFontMetrics(font).size(0, QStringLiteral("Interrupt Source"));

        label->setCaption(QStringLiteral("Interrupt Source"));
        // Reading through the Width property must already give the measured size while the label
        // is still hidden.
        QCOMPARE(label->property("Width").toInt(), wide.width());

        label->setCaption(QStringLiteral("IRQ"));
        // After a shorter caption, width() must report the new width, not the earlier wider one.
        QCOMPARE(label->width(), QFontMetrics(font).size(0, QStringLiteral("IRQ")).width());

        label->setCaption(QStringLiteral("Interrupt Source"));
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        // The read goes through a const QWidget pointer, and QWidget::size is not virtual, so the
        // measured size must already be stored in the widget's geometry.
        QCOMPARE(asWidget->size(), wide);
    }
};

// QTEST_MAIN supplies main, which creates the application and runs each private slot in turn.
QTEST_MAIN(tst_StdCtrls)
#include "tst_stdctrls.moc"
