// Prints the reference of every property a design can set, for every class a
// design can name, as Markdown: build/tools/designref > docs/design-reference.md.
// With --check FILE it prints nothing and fails when FILE differs from what it
// would print.
#include "DesignLoader.h"
#include "Fonts.h"
#include "SetupCtrls.h"
#include "TColor.h"
#include "TForm.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QPixmap>
#include <cstdio>
#include <memory>

namespace {

QString code(const QString &text)
{
    return QLatin1Char('`') + text + QLatin1Char('`');
}

// The properties a design may set: writable, declared by a class of this
// program (not by Qt), each name once, in declaration order, base classes first.
QList<QMetaProperty> designProperties(const QMetaObject *mo)
{
    QList<QMetaProperty> list;
    QStringList names;
    for (int i = 0; i < mo->propertyCount(); ++i) {
        const QMetaProperty p = mo->property(i);
        if (!p.isWritable() || p.enclosingMetaObject()->className()[0] == 'Q')
            continue;
        const QString name = QLatin1String(p.name());
        const qsizetype at = names.indexOf(name);
        if (at >= 0) {
            list[at] = p; // a redeclaration keeps the place of the first
            continue;
        }
        names << name;
        list << p;
    }
    return list;
}

QString typeOf(const QMetaProperty &p)
{
    if (p.isFlagType())
        return QStringLiteral("set ") + code(QLatin1String(p.enumerator().name()));
    if (p.isEnumType())
        return QStringLiteral("enumeration ") + code(QLatin1String(p.enumerator().name()));
    const QMetaType type = p.metaType();
    if (type.flags() & QMetaType::PointerToQObject)
        return QStringLiteral("reference to ") +
               code(
                   QLatin1String(type.metaObject() ? type.metaObject()->className() : type.name()));
    const QByteArray signature = EventSignature(type);
    if (!signature.isEmpty())
        return QStringLiteral("handler: slot ") +
               code(QStringLiteral("X(%1)").arg(QLatin1String(signature)));
    if (type == QMetaType::fromType<TColor>())
        return QStringLiteral("colour");
    switch (type.id()) {
    case QMetaType::Bool:
        return QStringLiteral("Boolean");
    case QMetaType::Int:
        return QStringLiteral("integer");
    case QMetaType::UChar:
        return QStringLiteral("integer 0 to 255");
    case QMetaType::Double:
        return QStringLiteral("real");
    case QMetaType::QString:
        return QStringLiteral("text");
    case QMetaType::QStringList:
        return QStringLiteral("text list");
    case QMetaType::QFont:
        return QStringLiteral("font");
    case QMetaType::QImage:
    case QMetaType::QPixmap:
        return QStringLiteral("picture");
    default:
        return QLatin1String(type.name());
    }
}

QString fontText(const QFont &f)
{
    QString size = f.pixelSize() > 0 ? QStringLiteral("\"Height\": -%1").arg(f.pixelSize())
                                     : QStringLiteral("\"Size\": %1").arg(f.pointSize());
    QStringList style;
    if (f.bold())
        style << QStringLiteral("\"fsBold\"");
    if (f.italic())
        style << QStringLiteral("\"fsItalic\"");
    QString text = QStringLiteral("{\"Name\": \"%1\", %2").arg(FontName(f), size);
    if (!style.isEmpty())
        text += QStringLiteral(", \"Style\": [%1]").arg(style.join(QLatin1String(", ")));
    return text + QLatin1Char('}');
}

// The value as a design writes it.
QString valueText(const QMetaProperty &p, const QVariant &v)
{
    if (p.isFlagType()) {
        const QMetaEnum e = p.enumerator();
        QStringList keys;
        for (int i = 0; i < e.keyCount(); ++i) {
            if (e.value(i) != 0 && (v.toInt() & e.value(i)) == e.value(i))
                keys << QLatin1String(e.key(i));
        }
        return QStringLiteral("[%1]").arg(keys.join(QLatin1String(", ")));
    }
    if (p.isEnumType())
        return QLatin1String(p.enumerator().valueToKey(v.toInt()));
    const QMetaType type = p.metaType();
    if (type.flags() & QMetaType::PointerToQObject)
        return v.value<QObject *>() ? v.value<QObject *>()->objectName() : QStringLiteral("none");
    if (!EventSignature(type).isEmpty())
        return QStringLiteral("none");
    if (type == QMetaType::fromType<TColor>())
        return v.value<TColor>().toString();
    switch (type.id()) {
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::UChar:
        return QString::number(v.toUInt());
    case QMetaType::QString:
        return QStringLiteral("\"%1\"").arg(v.toString());
    case QMetaType::QStringList:
        return v.toStringList().isEmpty()
                   ? QStringLiteral("[]")
                   : QStringLiteral("[\"%1\"]").arg(v.toStringList().join(QLatin1String("\", \"")));
    case QMetaType::QFont:
        return fontText(v.value<QFont>());
    case QMetaType::QImage:
        return v.value<QImage>().isNull() ? QStringLiteral("empty") : QStringLiteral("a picture");
    case QMetaType::QPixmap:
        return v.value<QPixmap>().isNull() ? QStringLiteral("empty") : QStringLiteral("a picture");
    default:
        return v.toString();
    }
}

QString membersOf(const QMetaProperty &p)
{
    if (!p.isEnumType())
        return QString();
    const QMetaEnum e = p.enumerator();
    QStringList keys;
    for (int i = 0; i < e.keyCount(); ++i)
        keys << code(QLatin1String(e.key(i)));
    return keys.join(QLatin1String(", "));
}

QString baseOf(const QMetaObject *mo)
{
    QStringList chain;
    for (const QMetaObject *b = mo->superClass(); b; b = b->superClass())
        chain << code(QLatin1String(b->className()));
    return chain.join(QStringLiteral(" → "));
}

QString classTable(const QObject *instance)
{
    const QMetaObject *mo = instance->metaObject();
    QString out = QStringLiteral("## %1\n\nBase classes: %2.\n\n")
                      .arg(code(QLatin1String(mo->className())), baseOf(mo));
    out += QStringLiteral("| Property | Type | Construction value | Members |\n"
                          "| --- | --- | --- | --- |\n");
    for (const QMetaProperty &p : designProperties(mo)) {
        QString value = valueText(p, p.read(instance));
        value.replace(QLatin1Char('|'), QLatin1String("\\|"));
        out += QStringLiteral("| %1 | %2 | %3 | %4 |\n")
                   .arg(code(QLatin1String(p.name())), typeOf(p),
                        value.isEmpty() ? QString() : code(value), membersOf(p));
    }
    return out + QLatin1Char('\n');
}

QString reference()
{
    RegisterSetupCtrls();
    QString out = QStringLiteral(
        "# Design reference\n\n"
        "<!-- Generated by build/tools/designref from the classes themselves; do not edit.\n"
        "     Regenerate: build/tools/designref > docs/design-reference.md -->\n\n"
        "Every property a design can set, for the window itself (the design's top-level\n"
        "`properties`, here `TForm`; a board's form class adds only handlers) and for every\n"
        "class a design can name. Construction values are what a component has before the\n"
        "design sets anything; a control without a font of its own shows its window's font.\n"
        "How values are written is in [design-format.md](design-format.md), and the rules\n"
        "that the tables cannot show are there too.\n\n");
    auto host = std::make_unique<TForm>();
    out += classTable(host.get());
    for (const QByteArray &className : RegisteredComponentClasses()) {
        std::unique_ptr<QObject> instance(CreateComponent(className, host->clientArea()));
        if (instance)
            out += classTable(instance.get());
    }
    return out;
}

} // namespace

int main(int argc, char *argv[])
{
    // Needs no display; a screen without window frames keeps outer sizes exact.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QByteArray text = reference().toUtf8();
    const QStringList args = app.arguments();
    if (args.size() == 3 && args.at(1) == QLatin1String("--check")) {
        QFile file(args.at(2));
        const QByteArray committed = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        if (committed == text)
            return 0;
        const QList<QByteArray> have = committed.split('\n');
        const QList<QByteArray> want = text.split('\n');
        qsizetype line = 0;
        while (line < have.size() && line < want.size() && have.at(line) == want.at(line))
            ++line;
        std::fprintf(stderr,
                     "%s does not match the classes from line %d on:\n  has:  %s\n  "
                     "want: %s\nregenerate it: build/tools/designref > %s\n",
                     qPrintable(args.at(2)), int(line + 1), have.value(line).constData(),
                     want.value(line).constData(), qPrintable(args.at(2)));
        return 1;
    }
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    return 0;
}
