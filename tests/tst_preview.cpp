// The live preview, run as a board's engineer runs it: a design in a folder of
// its own is shown, then saved again in the ways editors save, and the window
// follows without a restart.
#include "BoardForms.h"
#include "DesignPreview.h"
#include "TBoardImage.h"
#include "TDemoForm.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QByteArray design(const QString &caption, int ringLeft = 100)
{
    return QStringLiteral(R"({
 "class": "TPreviewForm", "name": "PreviewForm",
 "properties": {"Caption": "%1", "Left": 30, "Top": 40, "ClientWidth": 500, "ClientHeight": 360,
                "Menu": "MainMenu1", "OnActivate": "FormActivate"},
 "components": [
  {"name": "BoardImage1", "class": "TBoardImage",
   "properties": {"Left": 10, "Top": 10, "Width": 200, "Height": 150, "AutoSize": false,
                  "Stretch": false, "CenterOnForm": false, "Menu": "MainMenu1",
                  "Picture": ":/preview/board.jpg"}},
  {"name": "JumperRing", "class": "TBoardHighlight", "parent": "BoardImage1",
   "properties": {"Left": %2, "Top": 50, "Width": 30, "Height": 20, "Title": "&Jumper",
                  "RadioPanel": "JumperPanel"}},
  {"name": "JumperPanel", "class": "TRadioPanel",
   "properties": {"Left": 300, "Top": 100, "Width": 194, "Height": 60,
                  "Lines": ["Fit the jumper."]}},
  {"name": "MainMenu1", "class": "TMainMenu"}
 ]
})")
        .arg(caption)
        .arg(ringLeft)
        .toUtf8();
}

void write(const QString &file, const QByteArray &data)
{
    // Truncate makes a shorter design leave no bytes of a longer one behind. This is the in-place
    // save, where the file keeps its identity.
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

// As editors that keep a backup save: a new file renamed over the old one.
void replace(const QString &file, const QByteArray &data)
{
    // The old file is removed first because QFile::rename does not overwrite an existing target.
    // Between the remove and the rename the watched path briefly does not exist.
    const QString fresh = file + QStringLiteral(".new");
    write(fresh, data);
    QVERIFY(QFile::remove(file));
    QVERIFY(QFile::rename(fresh, file));
}

void savePicture(const QString &file, QSize size)
{
    // Only the size matters to the tests: 200 x 150 at first, and 160 x 120 once the photograph is
    // replaced.
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QVERIFY(picture.save(file, "JPG"));
}

TBoardHighlight *ring(const DesignPreview &preview)
{
    // Looks the ring up afresh on each call because every reload builds a new form.
    return preview.form()->findChild<TBoardHighlight *>(QStringLiteral("JumperRing"));
}

} // namespace

// init runs before every test function and rewrites the design, the photograph and the resource
// list in the one temporary folder this object keeps for all its tests. So each test starts from
// caption First and a 200 x 150 photograph, whatever the test before it saved.
class tst_Preview : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_file = m_dir.filePath(QStringLiteral("PreviewForm.json"));
        savePicture(m_dir.filePath(QStringLiteral("board.jpg")), QSize(200, 150));
        // The resource list names the design and the photograph under /preview, so the
        // ":/preview/board.jpg" path in the design resolves from this folder.
        write(m_dir.filePath(QStringLiteral("preview.qrc")),
              "<RCC><qresource prefix=\"/preview\"><file>PreviewForm.json</file>"
              "<file>board.jpg</file></qresource></RCC>");
        write(m_file, design(QStringLiteral("First")));
    }

    void reloadsAtEachSave_data()
    {
        QTest::addColumn<bool>("renamedOver");
        QTest::newRow("written in place") << false;
        QTest::newRow("new file renamed over the old") << true;
    }
    void reloadsAtEachSave()
    {
        QFETCH(bool, renamedOver);
        DesignPreview preview(m_file, BoardFormClasses());
        QVERIFY(preview.form());
        QCOMPARE(preview.form()->caption(), QStringLiteral("First"));
        // A design of a form class no board registered: its handlers do nothing.
        QCOMPARE(preview.idleHandlers(),
                 QStringList{QStringLiteral("PreviewForm.OnActivate: FormActivate(QObject*)")});
        // After each reload the position is compared with this moved place, not with the design's
        // Left 30 and Top 40. That shows the new form takes over where the old window stood.
        preview.form()->move(123, 145);
        const QPoint place = preview.form()->pos();

        // Twice: the second save shows that the watch outlived the first.
        for (const QString &caption : {QStringLiteral("Second"), QStringLiteral("Third")}) {
            // Kept only for comparison: a reload must build a new form rather than patch the old
            // one.
            const TForm *before = preview.form();
            renamedOver ? replace(m_file, design(caption, 120))
                        : write(m_file, design(caption, 120));
            // Waits up to 1000 ms because the reload follows the file change asynchronously.
            QTRY_COMPARE_WITH_TIMEOUT(preview.form()->caption(), caption, 1000);
            QVERIFY(preview.form() != before);
            QCOMPARE(ring(preview)->x(), 120);
            QVERIFY(preview.form()->isVisible());
            QCOMPARE(preview.form()->pos(), place);
        }
    }

    void reloadsWhenThePhotographChanges()
    {
        DesignPreview preview(m_file, BoardFormClasses());
        auto board = [&preview] { return preview.form()->findChild<TBoardImage *>(); };
        QCOMPARE(board()->picture().size(), QSize(200, 150));
        // The photograph is saved under a second name and renamed over the first, so the design
        // file never changes and only the photograph can start this reload.
        savePicture(m_dir.filePath(QStringLiteral("board.jpg.new")), QSize(160, 120));
        QFile::remove(m_dir.filePath(QStringLiteral("board.jpg")));
        QFile::rename(m_dir.filePath(QStringLiteral("board.jpg.new")),
                      m_dir.filePath(QStringLiteral("board.jpg")));
        QTRY_COMPARE_WITH_TIMEOUT(board()->picture().size(), QSize(160, 120), 1000);
    }

    void brokenDesignKeepsTheLastGoodWindow()
    {
        DesignPreview preview(m_file, BoardFormClasses());
        TForm *good = preview.form();
        QVERIFY(preview.message().isEmpty());

        // The Width of 30 becomes the string "x", so the JSON still parses but one property has
        // the wrong type. The message must then name both the component and the property.
        write(m_file,
              design(QStringLiteral("Broken")).replace("\"Width\": 30", "\"Width\": \"x\""));
        QTRY_VERIFY_WITH_TIMEOUT(!preview.message().isEmpty(), 1000);
        QVERIFY2(preview.message().contains(QStringLiteral("component \"JumperRing\", property "
                                                           "\"Width\"")),
                 qPrintable(preview.message()));
        // The failed load keeps the same form object, still visible with its old caption, and
        // shows the message on it in a PreviewMessage label.
        QCOMPARE(preview.form(), good);
        QVERIFY(good->isVisible());
        QCOMPARE(good->caption(), QStringLiteral("First"));
        auto *shown = good->findChild<QLabel *>(QStringLiteral("PreviewMessage"));
        QVERIFY(shown && shown->isVisible());
        QVERIFY(shown->text().contains(preview.message()));

        // A good save afterwards both reloads and clears the message. The new form carries no
        // PreviewMessage label.
        write(m_file, design(QStringLiteral("Mended")));
        QTRY_COMPARE_WITH_TIMEOUT(preview.form()->caption(), QStringLiteral("Mended"), 1000);
        QVERIFY(preview.message().isEmpty());
        QVERIFY(!preview.form()->findChild<QLabel *>(QStringLiteral("PreviewMessage")));
    }

    // A board added with settings_add_board runs with its own handlers, and
    // with its design and photograph as they are on disk, not as compiled in.
    void knownBoardRunsWithItsHandlers()
    {
        QTemporaryDir board;
        const QDir source(QStringLiteral(SOURCE_DIR "/examples/demoboard"));
        // Copies the demo board's design, photograph and resource list, so the edit below changes
        // a copy on disk.
        for (const QString &name : source.entryList(
                 {QStringLiteral("*.json"), QStringLiteral("*.jpg"), QStringLiteral("*.qrc")}))
            QVERIFY(QFile::copy(source.filePath(name), board.filePath(name)));
        const QString file = board.filePath(QStringLiteral("DemoForm.json"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray original = f.readAll();
        f.close();

        DesignPreview preview(file, BoardFormClasses());
        // The design's class is found in BoardFormClasses, so it runs as a TDemoForm with its own
        // handlers and no idle ones, unlike PreviewForm above.
        QVERIFY(qobject_cast<TDemoForm *>(preview.form()));
        QVERIFY(preview.idleHandlers().isEmpty());

        QByteArray edited = original;
        // The edit relies on the demo design containing exactly "Caption": "Setup"; without that
        // text the write changes nothing and the wait times out.
        edited.replace("\"Caption\": \"Setup\"", "\"Caption\": \"Edited on disk\"");
        write(file, edited);
        QTRY_COMPARE_WITH_TIMEOUT(preview.form()->caption(), QStringLiteral("Edited on disk"),
                                  1000);
        QVERIFY(qobject_cast<TDemoForm *>(preview.form()));
    }

    void overlayFollowsReloads()
    {
        DesignPreview preview(m_file, BoardFormClasses());
        auto overlay = [&preview] {
            return preview.form()->findChild<QWidget *>(QStringLiteral("PreviewOverlay"));
        };
        // The overlay may not exist until it is first asked for.
        QVERIFY(!overlay() || !overlay()->isVisible());
        preview.setOverlayShown(true);
        QVERIFY(overlay()->isVisible());
        // Once shown, the overlay covers the form's client area. After the reload it is found
        // again on the new form, so the setting carries over.
        QCOMPARE(overlay()->size(), preview.form()->clientArea()->size());
        write(m_file, design(QStringLiteral("Again")));
        QTRY_COMPARE_WITH_TIMEOUT(preview.form()->caption(), QStringLiteral("Again"), 1000);
        QVERIFY(overlay() && overlay()->isVisible());
    }

private:
    QTemporaryDir m_dir;
    QString m_file;
};

QTEST_MAIN(tst_Preview)
#include "tst_preview.moc"
