/*
 * Runs ReadRtf on byte strings and on a fixture file, then checks the QTextDocument it fills: the
 * text of each paragraph, the character format of chosen runs, and the alignment of each block.
 * The helpers in the anonymous namespace turn the document back into plain values. textOf flattens
 * paragraphs into newline-joined text, formatOf finds the first fragment holding a substring, and
 * describe renders that fragment's format as a short string that data rows can state literally.
 * The text and characterFormat slots are data-driven, with each row read into a fresh document;
 * alignment and productText each check one fixed input.
 */
#include "RtfReader.h"

#include <QFile>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

#include <optional>

namespace {

// Bytes of a literal including any NULs inside it.
template <std::size_t N> QByteArray bytes(const char (&text)[N])
{
    // N counts the literal's terminating NUL, so N - 1 keeps every byte before it, embedded NULs
    // included, where a const char* constructor would stop at the first NUL; for "a\0b" N is 4 and
    // the array holds a, NUL, b.
    return QByteArray(text, qsizetype(N - 1));
}

// Paragraphs joined by "\n", with no other substitution, so that non-breaking
// spaces and line breaks stay distinguishable from spaces and paragraphs.
QString textOf(const QTextDocument &document)
{
    QString text = document.toRawText();
    // Only paragraph separators are mapped, so a \line stays U+2028 in the result and the expected
    // strings can tell it apart from a \par.
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

// The format of the fragment holding needle, if any fragment does.
std::optional<QTextCharFormat> formatOf(const QTextDocument &document, const QString &needle)
{
    // Walks blocks in document order and fragments within each block, returning the first match; a
    // needle split across two differently formatted fragments is never found, so every needle must
    // lie inside one run.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().text().contains(needle))
                return it.fragment().charFormat();
    // An empty optional lets the caller fail with QVERIFY instead of describing some default
    // format.
    return std::nullopt;
}

// "bold italic underline 12pt #rrggbb Family", leaving out what is not set.
QString describe(const QTextCharFormat &format)
{
    QStringList parts;
    // The comparison is >=, so any weight heavier than Bold also reads as bold.
    if (format.fontWeight() >= QFont::Bold)
        parts << QStringLiteral("bold");
    if (format.fontItalic())
        parts << QStringLiteral("italic");
    if (format.fontUnderline())
        parts << QStringLiteral("underline");
    // The size is listed even when nothing else is; QString::number drops a zero fraction, so 12.0
    // prints as 12pt.
    parts << QString::number(format.fontPointSize()) + QStringLiteral("pt");
    // A colour appears only when a foreground brush property exists, so rows expecting the default
    // colour show none; name() gives lowercase #rrggbb, for example #010203.
    if (format.hasProperty(QTextFormat::ForegroundBrush))
        parts << format.foreground().color().name();
    // Families come last, so a name containing a space, such as Courier New, simply ends the
    // string.
    parts += format.fontFamilies().toStringList();
    return parts.join(QLatin1Char(' '));
}

// Shared tables that snippets splice in after \rtf1: font 0 is Arial and font 1 Verdana; the
// colour table's first entry is empty, the auto entry, and entry 1 (red 1, green 2, blue 3) is
// what describe prints as #010203.
const QByteArray kTables = R"({\fonttbl{\f0\fswiss Arial;}{\f1 Verdana;}})"
                           R"({\colortbl;\red1\green2\blue3;})";

} // namespace

class tst_RtfReader : public QObject
{
    Q_OBJECT

private slots:
    // Each row pairs an input with the exact raw text expected; from "extra close braces" on, the
    // input is malformed, and the row expects reading to finish with the readable letters kept.
    void text_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("text");

        // \par\par leaves an empty paragraph between two and three, hence the double newline.
        QTest::newRow("paragraphs") << QByteArray(R"({\rtf1 one\par two\par\par three})")
                                    << QStringLiteral("one\ntwo\n\nthree");
        // The first space after \b0 only ends the control word and is consumed; the second becomes
        // text.
        QTest::newRow("one delimiting space is eaten")
            << QByteArray(R"({\rtf1\b bold\b0  plain})") << QStringLiteral("bold plain");
        QTest::newRow("CR and LF are ignored")
            << QByteArray("{\\rtf1 one\r\ntwo\n\r}") << QStringLiteral("onetwo");
        QTest::newRow("backslash before a line end is a paragraph")
            << QByteArray("{\\rtf1 one\\\r\ntwo}") << QStringLiteral("one\ntwo");
        // \'80, \'93 and \'94 map to the euro sign and curly quotes, code points where
        // Windows-1252 differs from Latin-1, so this row tells the two apart.
        QTest::newRow("hex escapes are Windows-1252")
            << QByteArray(R"({\rtf1 caf\'e9 \'93q\'94 \'80\'C9})")
            << QStringLiteral(u"caf\u00e9 \u201cq\u201d \u20ac\u00c9");
        QTest::newRow("unicode skips one fallback by default")
            << QByteArray(R"({\rtf1 a\u8212?b})") << QStringLiteral(u"a\u2014b");
        // Negative values are read as signed 16-bit: -10179 + 65536 = 55357 (U+D83D) and -8647 +
        // 65536 = 56889 (U+DE39), which pair up to U+1F639.
        QTest::newRow("negative unicode values make a surrogate pair")
            << QByteArray(R"({\rtf1\u-10179?\u-8647?})") << QStringLiteral(u"\U0001F639");
        QTest::newRow("uc2 skips two")
            << QByteArray(R"({\rtf1\uc2\u8212xyz})") << QStringLiteral(u"\u2014z");
        QTest::newRow("uc0 skips nothing")
            << QByteArray(R"({\rtf1\uc0\u8212 x})") << QStringLiteral(u"\u2014x");
        QTest::newRow("uc ends with its group")
            << QByteArray(R"({\rtf1{\uc2 a}\u8212xy})") << QStringLiteral(u"a\u2014y");
        // A whole hex escape counts as one fallback character, as does a whole control word, so
        // \'e9 and \endash vanish.
        QTest::newRow("a skipped fallback is a hex escape or a control word")
            << QByteArray(R"({\rtf1\u233\'e9x\u8212\endash y})")
            << QStringLiteral(u"\u00e9x\u2014y");
        QTest::newRow("dashes and quotes")
            << QByteArray(R"({\rtf1 group \emdash  the\endash\lquote q\rquote})")
            << QStringLiteral(u"group \u2014 the\u2013\u2018q\u2019");
        QTest::newRow("control symbols")
            << QByteArray(R"({\rtf1 a\\b\{c\}d\~e\_f\-g\tab h\line i})")
            << QStringLiteral(u"a\\b{c}d\u00a0e\u2011fg\th\u2028i");
        QTest::newRow("unknown control words are skipped")
            << QByteArray(R"({\rtf1 a\foo b\bar123 c\baz-4 d})") << QStringLiteral("abcd");
        QTest::newRow("ignorable destinations are skipped")
            << QByteArray(R"({\rtf1 a{\*\foo b{\b c}\par d}e})") << QStringLiteral("ae");
        QTest::newRow("non-text destinations are skipped")
            << QByteArray(R"({\rtf1{\info{\title T}}{\stylesheet{\s0 Normal;}}{\header H})"
                          R"({\footer F}{\pict 0123}x})")
            << QStringLiteral("x");
        QTest::newRow("font and colour tables give no text")
            << QByteArray(R"({\rtf1)" + kTables + R"(x})") << QStringLiteral("x");
        // \bin4 takes the four bytes after its delimiting space, {, }, backslash, backslash, as
        // data rather than braces or an escape, so b follows a directly.
        QTest::newRow("binary data is passed over")
            << QByteArray(R"({\rtf1 a\bin4 {}\\b})") << QStringLiteral("ab");

        // Stray closing braces are dropped rather than ending the read, and the open brace at the
        // end adds nothing.
        QTest::newRow("extra close braces") << QByteArray("}}a}b{") << QStringLiteral("ab");
        QTest::newRow("missing close braces")
            << QByteArray(R"({\rtf1{\b a)") << QStringLiteral("a");
        // A hex escape cut off after one digit is dropped along with that digit.
        QTest::newRow("truncated hex escape") << QByteArray(R"(a\'4)") << QStringLiteral("a");
        // Only hex digits are consumed: \'4x drops the escape but keeps x, and \'z keeps z.
        QTest::newRow("hex escape without hex digits")
            << QByteArray(R"(a\'4x\'zy)") << QStringLiteral("axzy");
        QTest::newRow("truncated unicode") << QByteArray(R"(a\u)") << QStringLiteral("a");
        QTest::newRow("lone backslash at the end") << QByteArray("a\\") << QStringLiteral("a");
        // Nesting far past any plausible limit must neither exhaust the stack nor lose text; the
        // depth-cap rows in characterFormat show what happens to the format state there.
        QTest::newRow("5000-deep nesting")
            << QByteArray(5000, '{') + "deep" + QByteArray(5000, '}') + "er"
            << QStringLiteral("deeper");
        QTest::newRow("5000-deep nesting never closed")
            << QByteArray(5000, '{') + "deep" << QStringLiteral("deep");
        // 4294967297 is 2^32 + 1, so a 32-bit wrap would land on font 1; the row expects only that
        // the text survives.
        QTest::newRow("huge numbers")
            << QByteArray(R"({\rtf1\fs99999999999999 a\cf-99999999999 b\f4294967297 c})")
            << QStringLiteral("abc");
        // Values outside the Unicode range become U+FFFD, and the ? fallback is still skipped.
        QTest::newRow("unicode beyond range")
            << QByteArray(R"({\rtf1\u99999999999?x\u-99999999999?y})")
            << QStringLiteral(u"\ufffdx\ufffdy");
        // A \bin length running past the input swallows the rest, so only a survives.
        QTest::newRow("huge binary length")
            << QByteArray(R"({\rtf1 a\bin99999999999 bc})") << QStringLiteral("a");
        QTest::newRow("NUL bytes")
            << bytes("{\\rtf1 a\0b\\\0c\\'\0\0d\\u\0}") << QStringLiteral("abcd");
        // Input without an RTF header is still read as text.
        QTest::newRow("not RTF") << QByteArray("Just plain text.")
                                 << QStringLiteral("Just plain text.");
        QTest::newRow("empty") << QByteArray() << QString();
    }
    void text()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, text);
        QTextDocument document;
        // Seeding the document first shows that ReadRtf replaces its content rather than
        // appending; without it the empty row would pass trivially.
        document.setPlainText(QStringLiteral("replaced"));
        ReadRtf(rtf, &document);
        QCOMPARE(textOf(document), text);
    }

    void characterFormat_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("format");

        // Each snippet ends in an "x" whose format is checked.
        QTest::newRow("defaults") << QByteArray(R"({\rtf1 x})") << QStringLiteral("12pt");
        // Only a parameter of 0 ends bold; any other parameter, such as 2, turns it on.
        QTest::newRow("b0 turns bold off")
            << QByteArray(R"({\rtf1\b a\b0 x})") << QStringLiteral("12pt");
        QTest::newRow("b2 turns bold on")
            << QByteArray(R"({\rtf1\b2 x})") << QStringLiteral("bold 12pt");
        QTest::newRow("italic and underline")
            << QByteArray(R"({\rtf1\i\ul a\ulnone\i0 b\ul x})") << QStringLiteral("underline 12pt");
        // Closing the group restores the defaults, undoing bold, italic, \fs40 (20pt, since \fs
        // counts half-points) and colour 1.
        QTest::newRow("a group restores the format")
            << QByteArray(R"({\rtf1{\b\i\fs40\cf1 a}x})") << QStringLiteral("12pt");
        // \plain drops bold, italic, underline, size and colour, and the family goes back to the
        // \deff font, Verdana, rather than the \f0 chosen before.
        QTest::newRow("plain resets to the defaults")
            << QByteArray(R"({\rtf1\deff1)" + kTables + R"(\f0\b\i\ul\fs40\cf1\plain x})")
            << QStringLiteral("12pt Verdana");
        // Sizes below one point are raised to 1pt.
        QTest::newRow("fs0 is clamped up")
            << QByteArray(R"({\rtf1\fs0 x})") << QStringLiteral("1pt");
        QTest::newRow("negative fs is clamped up")
            << QByteArray(R"({\rtf1\fs-30 x})") << QStringLiteral("1pt");
        // The upper bound of 1638pt corresponds to 3276 half-points.
        QTest::newRow("huge fs is clamped down")
            << QByteArray(R"({\rtf1\fs99999999999999 x})") << QStringLiteral("1638pt");
        // Colour 0 is the empty first entry of kTables, so the format ends up with no foreground
        // at all.
        QTest::newRow("cf0 on an auto entry is the default colour")
            << QByteArray(R"({\rtf1)" + kTables + R"(\cf1 a\cf0 x})") << QStringLiteral("12pt");
        // When the first entry carries values, \cf0 uses them: 64 is 0x40, giving #404040.
        QTest::newRow("cf0 on a real entry")
            << QByteArray(R"({\rtf1{\colortbl\red64\green64\blue64;}\cf0 x})")
            << QStringLiteral("12pt #404040");
        QTest::newRow("cf picks its entry")
            << QByteArray(R"({\rtf1)" + kTables + R"(\cf1 x})") << QStringLiteral("12pt #010203");
        // kTables has two entries, so index 2 is past the end and, like cf0 on the auto entry,
        // leaves no foreground.
        QTest::newRow("cf beyond the table is the default colour")
            << QByteArray(R"({\rtf1)" + kTables + R"(\cf1 a\cf2 x})") << QStringLiteral("12pt");
        QTest::newRow("deff sets the family")
            << QByteArray(R"({\rtf1\deff1)" + kTables + "x}") << QStringLiteral("12pt Verdana");
        QTest::newRow("f picks the family") << QByteArray(R"({\rtf1\deff1)" + kTables + R"(\f0 x})")
                                            << QStringLiteral("12pt Arial");
        // Font 7 is not in the table, so the family of font 1, named by \deff1, applies.
        QTest::newRow("an unknown font falls back to deff")
            << QByteArray(R"({\rtf1\deff1)" + kTables + R"(\f7 x})")
            << QStringLiteral("12pt Verdana");
        // Entries may sit directly in the table, separated by semicolons, and a family name may
        // contain a space.
        QTest::newRow("font table without inner groups")
            << QByteArray(R"({\rtf1{\fonttbl\f0 Arial;\f1 Courier New;}\f1 x})")
            << QStringLiteral("12pt Courier New");
        // Format changes past the nesting cap share one state, yet the bold set 5000 groups deep
        // must not reach the x after them all.
        QTest::newRow("state past the depth cap is shared, outer state survives")
            << QByteArray(5000, '{') + R"(\b a)" + QByteArray(5000, '}') + "x"
            << QStringLiteral("12pt");
        // When the groups are never closed, the capped state still formats the text it reaches.
        QTest::newRow("state past the depth cap applies")
            << QByteArray(5000, '{') + R"(\b x)" << QStringLiteral("bold 12pt");
    }
    void characterFormat()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, format);
        QTextDocument document;
        ReadRtf(rtf, &document);
        // formatOf takes the first fragment containing x, so no snippet has an x earlier in its
        // text.
        const auto x = formatOf(document, QStringLiteral("x"));
        QVERIFY(x);
        QCOMPARE(describe(*x), format);
    }

    void alignment()
    {
        QTextDocument document;
        // \qc and \qr align their paragraphs, \pard returns to left, the \qj inside the group
        // applies to the paragraph its \par ends, and e after the group is left-aligned again.
        ReadRtf(R"({\rtf1\qc a\par\qr b\par\pard c\par{\qj d\par}e})", &document);
        QList<Qt::Alignment> alignments;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            alignments << block.blockFormat().alignment();
        const QList<Qt::Alignment> expected = {Qt::AlignHCenter, Qt::AlignRight, Qt::AlignLeft,
                                               Qt::AlignJustify, Qt::AlignLeft};
        QCOMPARE(alignments, expected);
    }

    void productText()
    {
        // SOURCE_DIR is joined to the rest of the path by literal concatenation, so it must expand
        // to a string literal.
        QFile fixture(QStringLiteral(SOURCE_DIR "/tests/fixtures/instructions.rtf"));
        QVERIFY(fixture.open(QIODevice::ReadOnly));
        const QByteArray rtf = fixture.readAll();
        QTextDocument document;
        ReadRtf(rtf, &document);

        // The empty strings are empty paragraphs; QString() compares equal to the empty elements
        // that split returns.
        const QStringList paragraphs = {
            QStringLiteral("Brenmar VX-7310 Series Settings Program"),
            QString(),
            QStringLiteral("This program will help you configure the option jumpers and settings "
                           "associated with this product. You should have the product in-hand "
                           "when first using this program."),
            QString(),
            QStringLiteral(
                "Yellow circles provide information on configuring jumpers and switches."),
            QString(),
            QStringLiteral("Blue circles are informational only. They provide information on "
                           "standard and optional features of the product family."),
            QString(),
            QStringLiteral("Red circles handle calibration and types of configuration that require "
                           "actually controlling the hardware device. Run this settings program "
                           "again once the card is installed. Repeat the setup circles (using the "
                           "same settings) to configure this program, then perform the "
                           "calibration circles."),
            QString(),
            QStringLiteral("Mouse over the highlight circles to see configuration or information "
                           "popups for setup, features, and calibration. Click a highlight circle "
                           "to make its popup remain on-screen. You can have all or as many of "
                           "these popups onscreen at the same time as you desire."),
            QString(),
            QStringLiteral(u"Note: Make sure to set the jumpers for each option group \u2014 the "
                           u"configuration options for each port are handled identically; this "
                           u"program only shows the setup once, but you need to perform this "
                           u"setup for each group of options on your device."),
            QString(),
            QStringLiteral("To see a list of VX-7310 cards installed, click \"Display VX-7310 "
                           "Cards Installed\" under the File menu."),
            QString(),
            QString(),
        };
        QCOMPARE(textOf(document).split(QLatin1Char('\n')), paragraphs);

        // Each needle lies inside one formatted run, since formatOf does not match across fragment
        // boundaries; formats are written the way describe prints them.
        const QList<std::pair<QString, QString>> runs = {
            {QStringLiteral("Brenmar VX-7310 Series Settings Program"),
             QStringLiteral("bold 16pt #404040 Verdana")},
            {QStringLiteral("This program will help"), QStringLiteral("12pt #404040 Verdana")},
            {QStringLiteral("Yellow circles"), QStringLiteral("bold 12pt #ffff40 Verdana")},
            {QStringLiteral("Blue circles"), QStringLiteral("bold 12pt #4040ff Verdana")},
            {QStringLiteral("Red circles"), QStringLiteral("bold 12pt #ff4040 Verdana")},
            {QStringLiteral("setup circles"), QStringLiteral("12pt #ffff40 Verdana")},
            {QStringLiteral("calibration circles"), QStringLiteral("12pt #ff4040 Verdana")},
            {QStringLiteral("Note:"), QStringLiteral("bold 16pt #404040 Verdana")},
            {QStringLiteral(u"group \u2014 the"), QStringLiteral("12pt #404040 Verdana")},
        };
        for (const auto &[run, format] : runs) {
            const auto found = formatOf(document, run);
            // QVERIFY2 names the missing run, so a failure shows which needle was not found.
            QVERIFY2(found, qPrintable(run));
            QCOMPARE(describe(*found), format);
        }
    }
};

QTEST_MAIN(tst_RtfReader)
#include "tst_rtfreader.moc"
