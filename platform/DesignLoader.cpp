/*
 * Builds a component tree from a JSON design onto an existing root object. The Loader parses the
 * text, checks the root's class and name, and creates each listed component through a factory from
 * the class registry. It writes properties through Qt's meta-object system in declaration order.
 * References and event handlers wait until every component exists, then font colours are applied
 * and Loaded() runs on each component. Any fault throws EDesignError naming the source, component
 * and property, and LoadDesignData then deletes what was built. Pictures may be decoded ahead on
 * threads by PrefetchDesignPictures, and each load waits for leftovers. Resource paths are
 * resolved through .qrc files in a resource folder or an override folder.
 */
#include "DesignLoader.h"

#include "Fonts.h"
#include "TButton.h"
#include "TColor.h"
#include "TComboBox.h"
#include "TComponent.h"
#include "TForm.h"
#include "TLabel.h"
#include "TMenu.h"
#include "TNotifyEvent.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QMutex>
#include <QPixmap>
#include <QPointer>
#include <QVarLengthArray>
#include <QWidget>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <future>
#include <limits>

namespace {

// The image text key under which a loaded picture keeps the path the design wrote; PictureSource
// reads it back.
QString pictureSourceKey()
{
    return QStringLiteral("Source");
}

// Whether JPEG data runs to its end-of-image marker. The decoder fills what
// a file cut short lacks with grey and calls the picture read.
bool jpegComplete(const QByteArray &d)
{
    const auto byte = [&d](qsizetype i) { return quint8(d.at(i)); };
    const auto isRestart = [](quint8 m) { return m >= 0xD0 && m <= 0xD7; };
    // Data under 4 bytes, or data that does not open with the JPEG start marker pair, is never
    // complete.
    if (d.size() < 4 || byte(0) != 0xFF || byte(1) != 0xD8)
        return false;
    // Walks segment by segment from just after the opening marker. Every segment must begin with
    // 0xFF, or the data is judged broken.
    qsizetype i = 2;
    while (i + 1 < d.size()) {
        if (byte(i) != 0xFF)
            return false;
        const quint8 marker = byte(i + 1);
        // The end-of-image marker: the data is complete.
        if (marker == 0xD9)
            return true;
        if (marker == 0xFF) { // fill byte
            ++i;
            continue;
        }
        if (marker == 0x01 || isRestart(marker)) { // markers without a length
            i += 2;
            continue;
        }
        // A segment with a length needs two length bytes after the marker; data that stops before
        // them is cut short.
        if (i + 3 >= d.size())
            return false;
        // The big-endian length counts its own two bytes but not the marker. For example, a
        // segment at i = 2 with length bytes 0x00 0x10 moves i to 2 + 2 + 16 = 20.
        i += 2 + ((byte(i + 2) << 8) | byte(i + 3));
        if (marker == 0xDA) { // a scan: coded data up to the next marker
            // Coded data holds 0xFF only before 0x00 or a restart marker.
            const char *data = d.constData();
            // Searches for each 0xFF after the scan header. A 0xFF followed by 0x00 or by a
            // restart marker is still coded data, so the search goes on one byte later. Any other
            // follower is a real marker, so the loop breaks and the outer loop reads it at i.
            while (i + 1 < d.size()) {
                const void *ff = std::memchr(data + i, 0xFF, size_t(d.size() - i));
                // No 0xFF is left, so the data ends inside the scan without an end marker.
                if (!ff)
                    return false;
                i = static_cast<const char *>(ff) - data;
                if (i + 1 < d.size() && byte(i + 1) != 0x00 && !isRestart(byte(i + 1)))
                    break;
                ++i;
            }
        }
    }
    // The bytes ran out before the end-of-image marker.
    return false;
}

// The picture at path, or a null image and why there is none.
QImage decodePicture(const QString &path, QString &why)
{
    // An unreadable file leaves data empty; the reason is then taken from file.errorString below.
    QFile file(path);
    QByteArray data;
    if (file.open(QIODevice::ReadOnly))
        data = file.readAll();
    // A JPEG is named up front, which spares asking every image plugin.
    const bool jpeg = data.startsWith("\xFF\xD8\xFF");
    QBuffer buffer(&data);
    QImageReader reader(&buffer, jpeg ? QByteArray("jpeg") : QByteArray());
    // The reader only runs on a file that opened; otherwise the image stays null.
    QImage image = file.isOpen() ? reader.read() : QImage();
    if (image.isNull()) {
        why = QStringLiteral("no picture could be read from \"%1\": %2")
                  .arg(path, file.isOpen() ? reader.errorString() : file.errorString());
        return image;
    }
    // A JPEG the decoder accepted but that lacks its end marker is reported like an unreadable
    // picture: a null image plus a reason.
    if (jpeg && !jpegComplete(data)) {
        why = QStringLiteral("the picture \"%1\" is cut short").arg(path);
        return {};
    }
    return image;
}

// Pictures whose decoding PrefetchDesignPictures started, by path.
struct Prefetched
{
    QImage image;
    QString why;
};
// Guards only the map from prefetched(). PrefetchDesignPictures fills it; readPicture and
// settlePrefetched take entries out under the lock and wait on the futures after releasing it.
QMutex prefetchLock;
QHash<QString, std::shared_future<Prefetched>> &prefetched()
{
    static QHash<QString, std::shared_future<Prefetched>> pictures;
    return pictures;
}

QImage readPicture(const QString &path, QString &why)
{
    std::shared_future<Prefetched> pending;
    {
        QMutexLocker locker(&prefetchLock);
        // take removes the entry, so each prefetched decode serves at most one read. A second
        // property naming the same path decodes the file again.
        pending = prefetched().take(path);
    }
    if (pending.valid()) {
        // Blocks until the decoding thread has finished.
        const Prefetched &picture = pending.get();
        why = picture.why;
        return picture.image;
    }
    // Not prefetched: the picture is decoded on this thread.
    return decodePicture(path, why);
}

// Waits for the prefetched pictures a load did not take, and drops them: a
// decoding thread must not outlive the load it was started for, or it could
// still be reading while the program ends.
void settlePrefetched()
{
    QHash<QString, std::shared_future<Prefetched>> left;
    {
        QMutexLocker locker(&prefetchLock);
        // Swapping under the lock empties the shared map, so the waits below hold no lock.
        left.swap(prefetched());
    }
    for (const auto &pending : std::as_const(left))
        pending.wait();
}

// The compiled-in pictures a design names: its strings that start with ":/"
// and end in a picture's suffix, found in the text without parsing the design
// a second time. A path written with escapes is not found here; LoadDesign
// then reads that picture itself.
QStringList resourcePictures(const QByteArray &json)
{
    static const QByteArrayList suffixes = {".jpg", ".jpeg", ".png", ".bmp"};
    QStringList paths;
    qsizetype from = 0;
    // Finds a quote followed by ":/", the start of a JSON string whose text begins with a resource
    // path. start skips that quote. For example, "Picture": ":/img/logo.PNG" yields
    // :/img/logo.PNG, which matches ".png" regardless of case.
    while ((from = json.indexOf("\":/", from)) >= 0) {
        const qsizetype start = from + 1;
        const qsizetype end = json.indexOf('"', start);
        if (end < 0)
            break;
        const QByteArrayView text(json.constData() + start, end - start);
        from = end + 1;
        // A string holding a backslash may contain escapes or an escaped quote, so its raw text is
        // not a path.
        if (text.contains('\\'))
            continue;
        for (const QByteArray &suffix : suffixes) {
            if (text.size() > suffix.size() &&
                text.last(suffix.size()).compare(suffix, Qt::CaseInsensitive) == 0) {
                paths << QString::fromUtf8(text);
                break;
            }
        }
    }
    return paths;
}

// For one handler property type: the parameter list its slots must take, and the function that
// turns a slot into the property's value.
struct EventType
{
    QByteArray signature;
    EventBinder binder;
};

// Class name to factory. QHash keeps no order, so classOrder records each name at its first
// registration for RegisteredComponentClasses.
QHash<QByteArray, ComponentFactory> &classRegistry()
{
    static QHash<QByteArray, ComponentFactory> registry;
    return registry;
}

QList<QByteArray> &classOrder()
{
    static QList<QByteArray> order;
    return order;
}

// Keyed by the metatype id of a handler property's type. applyProperties uses it to tell handler
// properties from plain values.
QHash<int, EventType> &eventRegistry()
{
    static QHash<int, EventType> registry;
    return registry;
}

// The built-in classes and the TNotifyEvent handler type are registered on the first call from any
// public entry point, and never again.
void registerPlatformClasses()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    RegisterComponentClass<TMainMenu>();
    RegisterComponentClass<TMenuItem>();
    RegisterComponentClass<TLabel>();
    RegisterComponentClass<TComboBox>();
    RegisterComponentClass<TButton>();
    RegisterEventType<TNotifyEvent>("QObject*");
}

// Renders a JSON value for messages: for example, 3.5 becomes 3.5 and the text abc becomes "abc"
// with its quotes.
QString describe(const QJsonValue &v)
{
    switch (v.type()) {
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double:
        return QString::number(v.toDouble());
    case QJsonValue::String:
        return QLatin1Char('"') + v.toString() + QLatin1Char('"');
    case QJsonValue::Array:
        return QStringLiteral("an array");
    case QJsonValue::Object:
        return QStringLiteral("an object");
    case QJsonValue::Undefined:
        break;
    }
    return QStringLiteral("nothing");
}

// A reference or handler to settle once every component exists.
struct Deferred
{
    // The raw pointer, the design name used in messages, the property and the unconverted JSON
    // value.
    QObject *component;
    QString componentName;
    QMetaProperty property;
    QJsonValue value;
};

// One load onto one root. load either finishes or throws; after a throw, rollBack deletes what was
// made. m_problems collects faults that did not stop the load.
class Loader
{
public:
    Loader(QObject *root, const QString &source, const DesignLoadOptions &options)
        : m_root(root), m_source(source), m_options(options)
    {
    }

    // The steps run in a fixed order: root, components in file order, references, handlers, font
    // colours, then Loaded() calls. Each later step relies on everything before it already
    // existing.
    void load(const QByteArray &json)
    {
        QJsonParseError parseError;
        const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
        // A worked example: if before is "{", newline, two spaces, a quote and the letter a, it
        // holds one newline, so the line is 2. Four characters follow that newline, so the column
        // is 5. The column counts decoded characters, not bytes. std::max keeps an offset of 0
        // from going negative.
        if (parseError.error != QJsonParseError::NoError) {
            // Qt's offset points just past the character it stumbled on.
            const QByteArray before = json.left(std::max(0, parseError.offset - 1));
            const qsizetype lineStart = before.lastIndexOf('\n') + 1;
            fail(QStringLiteral("malformed JSON at line %1, column %2: %3")
                     .arg(before.count('\n') + 1)
                     .arg(QString::fromUtf8(before.mid(lineStart)).size() + 1)
                     .arg(parseError.errorString()));
        }
        // fail always throws, so a top-level array or scalar stops the load here.
        if (!doc.isObject())
            fail(QStringLiteral("the design must be a JSON object"));
        const QJsonObject top = doc.object();

        const QString rootClass = top.value(QLatin1String("class")).toString();
        // Unless anyFormClass is set, "class" must equal the root's exact run-time class name. A
        // missing "class" therefore fails.
        if (!m_options.anyFormClass &&
            rootClass != QLatin1String(m_root->metaObject()->className()))
            fail(QStringLiteral("the design is of class \"%1\", not of %2")
                     .arg(rootClass, QLatin1String(m_root->metaObject()->className())));
        const QString rootName = top.value(QLatin1String("name")).toString();
        if (rootName.isEmpty())
            fail(QStringLiteral("the design has no \"name\""));
        m_root->setObjectName(rootName);
        // The root is registered under its name, so components can name it as a parent or as a
        // reference target.
        m_components.insert(rootName, m_root);

        // csLoading stays set on the root through the whole load; finishLoading or rollBack clears
        // it.
        SetComponentState(m_root, ComponentState(m_root) | csLoading);
        applyProperties(m_root, rootName, top.value(QLatin1String("properties")));

        const QJsonValue list = top.value(QLatin1String("components"));
        // A missing "components" is allowed: toArray on an undefined value gives an empty array.
        if (!list.isUndefined() && !list.isArray())
            fail(QStringLiteral("\"components\" must be an array"));
        // Components are created in file order, so a parent must appear before its children.
        for (const QJsonValue &entry : list.toArray())
            createComponent(entry);

        // Deferred to this point so that a reference or handler may name a component declared
        // later in the file.
        for (const Deferred &d : std::as_const(m_references))
            resolveReference(d);
        for (const Deferred &d : std::as_const(m_handlers))
            bindHandler(d);

        // Created components finish in creation order and the root last, so the root's Loaded()
        // sees every child already finished.
        applyFontColors();
        for (QObject *c : std::as_const(m_created))
            finishLoading(c);
        finishLoading(m_root);
    }

    // What the design asked for but could not have, each as a message.
    QStringList problems() const { return m_problems; }

    // Deletes what was built so far; top-level components go first so the
    // root keeps nothing that refers to them.
    void rollBack()
    {
        // Last created goes first, so a child listed after its parent is deleted before that
        // parent. Entries whose object was already deleted with a parent read null, and deleting
        // null does nothing. The root itself is not deleted.
        for (auto it = m_created.crbegin(); it != m_created.crend(); ++it)
            delete it->data();
        m_created.clear();
        SetComponentState(m_root, ComponentState(m_root) & ~TComponentState(csLoading));
    }

private:
    [[noreturn]] void fail(const QString &what) const
    {
        // Every message starts with the design's source name.
        throw EDesignError(QStringLiteral("%1: %2").arg(m_source, what));
    }

    [[noreturn]] void failAt(const QString &component, const QString &property,
                             const QString &what) const
    {
        // The component and property also travel in the exception as separate fields, besides the
        // text.
        throw EDesignError(
            QStringLiteral("%1: %2").arg(m_source, where(component, property) + what), component,
            property);
    }

    static QString where(const QString &component, const QString &property)
    {
        // For example, this gives "component \"Button1\", property \"Caption\": " or, with no
        // property, only the component part.
        if (property.isEmpty())
            return QStringLiteral("component \"%1\": ").arg(component);
        return QStringLiteral("component \"%1\", property \"%2\": ").arg(component, property);
    }

    static void finishLoading(QObject *c)
    {
        SetComponentState(c, ComponentState(c) & ~TComponentState(csLoading));
        // Found by signature in the meta-object, so Loaded must be a slot or invokable. It is
        // called directly, and whatever it throws leaves the load.
        const int loaded = c->metaObject()->indexOfMethod("Loaded()");
        if (loaded >= 0)
            c->metaObject()->method(loaded).invoke(c, Qt::DirectConnection);
    }

    void createComponent(const QJsonValue &entry)
    {
        if (!entry.isObject())
            fail(QStringLiteral("every entry of \"components\" must be an object"));
        const QJsonObject o = entry.toObject();
        const QString name = o.value(QLatin1String("name")).toString();
        const QByteArray className = o.value(QLatin1String("class")).toString().toLatin1();
        // A name is required and must be unique among all components, the root included.
        if (name.isEmpty())
            fail(QStringLiteral("a component of class \"%1\" has no name")
                     .arg(QLatin1String(className)));
        if (m_components.contains(name))
            failAt(name, QString(), QStringLiteral("the name is used twice"));
        // value() gives an empty factory for an unregistered class, which the next test rejects.
        const ComponentFactory factory = classRegistry().value(className);
        if (!factory)
            failAt(name, QString(),
                   QStringLiteral("unknown class \"%1\"").arg(QLatin1String(className)));

        // Without "parent" the component belongs to the root.
        const QString parentName = o.value(QLatin1String("parent")).toString(m_root->objectName());
        QObject *parent = m_components.value(parentName);
        if (!parent)
            failAt(name, QStringLiteral("parent"),
                   QStringLiteral("no component named \"%1\" comes before it").arg(parentName));

        // The component is recorded in m_created before its properties are written, so a fault
        // while writing them still rolls it back.
        QObject *component = create(factory, name, parent);
        component->setObjectName(name);
        SetComponentState(component, ComponentState(component) | csLoading);
        m_created.append(component);
        m_components.insert(name, component);
        applyProperties(component, name, o.value(QLatin1String("properties")));
    }

    // Creates the component where it belongs: widgets inside their parent
    // widget (a form's client area for a form), menu items in their menu, and
    // everything else owned by the root form.
    QObject *create(const ComponentFactory &factory, const QString &name, QObject *parent)
    {
        // For example, a control under a form goes into the form's client area; a control under a
        // panel goes into the panel. Anything whose design parent is not a widget is made under
        // the root.
        QObject *qtParent = m_root;
        if (auto *form = qobject_cast<TForm *>(parent))
            qtParent = form->clientArea();
        else if (parent->isWidgetType())
            qtParent = parent;
        QObject *component = factory(qtParent);
        if (!component)
            failAt(name, QString(), QStringLiteral("its class could not be created"));
        // This component is not yet in m_created, so it is deleted here before the throw.
        if (component->isWidgetType() && !qtParent->isWidgetType()) {
            delete component;
            failAt(name, QStringLiteral("parent"),
                   QStringLiteral("a control needs a control or form as parent"));
        }
        // A non-widget always ends up owned by the root, whatever parent the factory gave it.
        if (!component->isWidgetType() && component->parent() != m_root)
            component->setParent(m_root);
        // Menu items also join their menu or parent item. Under any other parent they stay only
        // owned by the root.
        if (auto *item = qobject_cast<TMenuItem *>(component)) {
            if (auto *menu = qobject_cast<TMainMenu *>(parent))
                menu->Add(item);
            else if (auto *parentItem = qobject_cast<TMenuItem *>(parent))
                parentItem->Add(item);
        }
        return component;
    }

    // Writes the values in the order the class declares its properties, base
    // classes first, whatever their order in the file; references and handlers
    // wait until every component exists.
    void applyProperties(QObject *component, const QString &name, const QJsonValue &value)
    {
        // A component without "properties" keeps its defaults.
        if (value.isUndefined())
            return;
        if (!value.isObject())
            failAt(name, QString(), QStringLiteral("\"properties\" must be an object"));
        const QJsonObject props = value.toObject();
        const QMetaObject *mo = component->metaObject();
        // Only the properties the design names, in declaration order; where a
        // class redeclares one, the declaration it shadows is written too.
        QVarLengthArray<int, 16> indices;
        for (auto it = props.begin(); it != props.end(); ++it) {
            const QByteArray key = it.key().toLatin1();
            // indexOfProperty gives -1 for an unknown name. Read-only properties and properties
            // declared in classes whose names start with Q are rejected as unknown too, with a
            // suggestion when a close name exists.
            const int index = mo->indexOfProperty(key.constData());
            // Qt's own properties (geometry, enabled, ...) are not the design's to set.
            if (index < 0 || !mo->property(index).isWritable() ||
                mo->property(index).enclosingMetaObject()->className()[0] == 'Q')
                failAt(
                    name, it.key(),
                    QStringLiteral("unknown property of %1").arg(QLatin1String(mo->className())) +
                        nearMiss(mo, it.key()));
            // Walks up the bases that declare the same name. For example, if B redeclares A's
            // Caption, both indices are collected, and the single JSON value is written to A's
            // declaration first and then to B's.
            for (int i = index; i >= 0;) {
                indices.append(i);
                const QMetaObject *base = mo->property(i).enclosingMetaObject()->superClass();
                i = base ? base->indexOfProperty(key.constData()) : -1;
            }
        }
        // Qt numbers properties from the base class down, so ascending indices give declaration
        // order, base classes first.
        std::sort(indices.begin(), indices.end());
        for (const int i : std::as_const(indices)) {
            const QMetaProperty p = mo->property(i);
            const QJsonValue v = props.value(QLatin1String(p.name()));
            // Pointers to QObject wait for resolveReference; registered event types wait for
            // bindHandler; every other property is written now.
            if (p.metaType().flags() & QMetaType::PointerToQObject) {
                m_references.append({component, name, p, v});
            } else if (eventRegistry().contains(p.metaType().id())) {
                m_handlers.append({component, name, p, v});
            } else {
                writeValue(component, name, p, v);
            }
        }
    }

    void writeValue(QObject *component, const QString &name, const QMetaProperty &p,
                    const QJsonValue &v)
    {
        // convert throws on a value of the wrong kind; a false answer from write is a fault too.
        const QVariant value = convert(name, p, v);
        if (!p.write(component, value))
            failAt(name, QLatin1String(p.name()),
                   QStringLiteral("the value %1 could not be written").arg(describe(v)));
    }

    [[noreturn]] void wrongType(const QString &name, const QMetaProperty &p, const QJsonValue &v,
                                const QString &expected) const
    {
        failAt(name, QLatin1String(p.name()),
               QStringLiteral("expected %1, found %2").arg(expected, describe(v)));
    }

    QVariant convert(const QString &name, const QMetaProperty &p, const QJsonValue &v)
    {
        if (p.isEnumType()) {
            const QMetaEnum e = p.enumerator();
            if (p.isFlagType()) {
                QStringList keys;
                // A flag set may be an array of names or a string in brackets. For example,
                // "[akLeft, akTop]" loses its brackets, splits into akLeft and akTop, and gives
                // 0x1 | 0x2 = 3. "[]" gives 0.
                if (v.isArray()) {
                    for (const QJsonValue &k : v.toArray()) {
                        if (!k.isString())
                            wrongType(name, p, v, QStringLiteral("a set of member names"));
                        keys << k.toString();
                    }
                } else if (v.isString()) {
                    QString s = v.toString().trimmed();
                    if (!s.startsWith(QLatin1Char('[')) || !s.endsWith(QLatin1Char(']')))
                        wrongType(name, p, v, QStringLiteral("a set such as [akLeft, akTop]"));
                    s = s.mid(1, s.size() - 2);
                    for (const QString &k : s.split(QLatin1Char(','), Qt::SkipEmptyParts))
                        keys << k.trimmed();
                } else {
                    wrongType(name, p, v, QStringLiteral("a set of member names"));
                }
                int bits = 0;
                for (const QString &k : std::as_const(keys)) {
                    bool ok = false;
                    const int bit = e.keyToValue(k.toLatin1().constData(), &ok);
                    if (!ok)
                        failAt(name, QLatin1String(p.name()),
                               QStringLiteral("\"%1\" is no member of %2; its members are %3")
                                   .arg(k, QLatin1String(e.name()), membersOf(e)));
                    bits |= bit;
                }
                return QVariant(bits);
            }
            // A plain enum takes only a member name; a number is rejected.
            if (!v.isString())
                wrongType(name, p, v,
                          QStringLiteral("a member name of %1").arg(QLatin1String(e.name())));
            bool ok = false;
            const int value = e.keyToValue(v.toString().toLatin1().constData(), &ok);
            if (!ok)
                failAt(name, QLatin1String(p.name()),
                       QStringLiteral("\"%1\" is no member of %2; its members are %3")
                           .arg(v.toString(), QLatin1String(e.name()), membersOf(e)));
            return QVariant(value);
        }

        const QMetaType type = p.metaType();
        if (type == QMetaType::fromType<TColor>()) {
            TColor color;
            // A whole number is taken as a 32-bit pattern through qint64, then quint32, then
            // qint32. For example, 4294967295 becomes -1. A fractional number fails as a wrong
            // type.
            if (v.isDouble() && v.toDouble() == std::floor(v.toDouble()))
                color = TColor(qint32(quint32(qint64(v.toDouble()))));
            else if (!v.isString() || !TColor::fromString(v.toString(), &color))
                wrongType(name, p, v, QStringLiteral("a colour such as clWhite or $00FFFF"));
            return QVariant::fromValue(color);
        }
        switch (type.id()) {
        case QMetaType::Bool:
            if (!v.isBool())
                wrongType(name, p, v, QStringLiteral("true or false"));
            return QVariant(v.toBool());
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::UChar:
        case QMetaType::SChar:
        case QMetaType::LongLong: {
            const double d = v.toDouble();
            if (!v.isDouble() || d != std::floor(d))
                wrongType(name, p, v, QStringLiteral("a whole number"));
            // The range is checked on the double before any conversion. For example, 40000 for a
            // Short is out of range.
            const auto range = integerRange(type.id());
            if (d < range.first || d > range.second)
                failAt(name, QLatin1String(p.name()),
                       QStringLiteral("%1 is out of range").arg(describe(v)));
            // Made as a qlonglong, then converted to the property's own integer type.
            QVariant result = QVariant::fromValue(qlonglong(d));
            result.convert(type);
            return result;
        }
        case QMetaType::Double:
        case QMetaType::Float:
            if (!v.isDouble())
                wrongType(name, p, v, QStringLiteral("a number"));
            return QVariant(v.toDouble());
        case QMetaType::QString:
            if (!v.isString())
                wrongType(name, p, v, QStringLiteral("a text"));
            return QVariant(v.toString());
        case QMetaType::QStringList: {
            if (!v.isArray())
                wrongType(name, p, v, QStringLiteral("an array of texts"));
            QStringList lines;
            for (const QJsonValue &line : v.toArray()) {
                if (!line.isString())
                    wrongType(name, p, v, QStringLiteral("an array of texts"));
                lines << line.toString();
            }
            return QVariant(lines);
        }
        case QMetaType::QFont:
            return QVariant(convertFont(name, p, v));
        case QMetaType::QImage:
        case QMetaType::QPixmap: {
            if (!v.isString())
                wrongType(name, p, v, QStringLiteral("the path of a picture"));
            QString why;
            // A picture that cannot be had does not stop the load. The reason goes to m_problems,
            // with resource advice for a ":" path, and the property receives an empty picture.
            const QString path = picturePath(name, p, v.toString());
            QImage image = readPicture(path, why);
            if (image.isNull() && v.toString().startsWith(QLatin1Char(':')))
                why += resourceAdvice(v.toString());
            if (image.isNull()) {
                // The window can do without a picture: it stays empty and
                // the problem goes to whoever loads the design.
                m_problems << QStringLiteral("%1: %2%3")
                                  .arg(m_source, where(name, QLatin1String(p.name())), why);
                return type.id() == QMetaType::QPixmap ? QVariant(QPixmap()) : QVariant(QImage());
            }
            // The path exactly as the design wrote it, not the resolved file, is what
            // PictureSource later answers.
            image.setText(pictureSourceKey(), v.toString());
            if (type.id() == QMetaType::QPixmap)
                return QVariant(QPixmap::fromImage(image));
            return QVariant(image);
        }
        default:
            break;
        }
        // Every type not handled above ends here; failAt never returns, so no value follows.
        failAt(name, QLatin1String(p.name()),
               QStringLiteral("designs cannot set a property of type %1")
                   .arg(QLatin1String(type.name())));
    }

    static std::pair<double, double> integerRange(int id)
    {
        switch (id) {
        case QMetaType::UInt:
            return {0, std::numeric_limits<quint32>::max()};
        case QMetaType::Short:
            return {std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()};
        case QMetaType::UShort:
            return {0, std::numeric_limits<quint16>::max()};
        case QMetaType::UChar:
            return {0, 255};
        case QMetaType::SChar:
            return {-128, 127};
        case QMetaType::LongLong:
            // Every whole double up to 2^53 in magnitude is exact, so the qlonglong conversion
            // loses nothing.
            return {-9007199254740992.0, 9007199254740992.0};
        default:
            return {std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()};
        }
    }

    // {"Name": "Tahoma", "Height": -11 | "Size": 8, "Style": ["fsBold"], "Color": "clBlack"}.
    // A negative Height is the character height in pixels. Color, if given,
    // becomes the component's text colour.
    QFont convertFont(const QString &name, const QMetaProperty &p, const QJsonValue &v)
    {
        // Starts from a default QFont, so only the attributes given change. The sign of Height or
        // Size is dropped: "Height": -11 gives a pixel size of 11, and "Size": 8 gives a point
        // size of 8.
        if (!v.isObject())
            wrongType(name, p, v, QStringLiteral("a font object"));
        const QJsonObject o = v.toObject();
        QFont font;
        for (auto it = o.begin(); it != o.end(); ++it) {
            const QString key = it.key();
            const QJsonValue value = it.value();
            const QString where = QStringLiteral("%1.%2").arg(QLatin1String(p.name()), key);
            if (key == QLatin1String("Name")) {
                if (!value.isString())
                    failAt(name, where, QStringLiteral("expected a font name"));
                SetFontName(font, value.toString());
            } else if (key == QLatin1String("Height") || key == QLatin1String("Size")) {
                const int n = value.toInt(0);
                if (!value.isDouble() || n == 0)
                    failAt(name, where, QStringLiteral("expected a non-zero whole number"));
                if (key == QLatin1String("Size"))
                    font.setPointSize(qAbs(n));
                else
                    font.setPixelSize(qAbs(n));
            } else if (key == QLatin1String("Style")) {
                if (!value.isArray())
                    failAt(name, where, QStringLiteral("expected an array such as [\"fsBold\"]"));
                for (const QJsonValue &s : value.toArray()) {
                    const QString style = s.toString();
                    if (style == QLatin1String("fsBold"))
                        font.setBold(true);
                    else if (style == QLatin1String("fsItalic"))
                        font.setItalic(true);
                    else if (style == QLatin1String("fsUnderline"))
                        font.setUnderline(true);
                    else if (style == QLatin1String("fsStrikeOut"))
                        font.setStrikeOut(true);
                    else
                        failAt(name, where, QStringLiteral("%1 is no font style").arg(describe(s)));
                }
            } else if (key == QLatin1String("Color")) {
                TColor color;
                if (!value.isString() || !TColor::fromString(value.toString(), &color))
                    failAt(name, where, QStringLiteral("expected a colour"));
                // Kept by component name and applied in applyFontColors once all properties are
                // written.
                m_fontColors.append({name, color});
            } else if (key == QLatin1String("Charset")) {
                // Qt picks the script from the text itself.
            } else {
                failAt(name, where, QStringLiteral("unknown font attribute"));
            }
        }
        return font;
    }

    void resolveReference(const Deferred &d)
    {
        QObject *target = nullptr;
        // A null value or an empty name writes a null pointer. Otherwise the target must exist and
        // inherit the property's class; when the pointer type has no meta-object, any component is
        // accepted.
        if (!d.value.isNull()) {
            if (!d.value.isString())
                wrongType(d.componentName, d.property, d.value, QStringLiteral("a component name"));
            const QString targetName = d.value.toString();
            if (!targetName.isEmpty()) {
                target = m_components.value(targetName);
                if (!target)
                    failAt(d.componentName, QLatin1String(d.property.name()),
                           QStringLiteral("no component is named \"%1\"").arg(targetName));
                const QMetaObject *wanted = d.property.metaType().metaObject();
                if (wanted && !target->metaObject()->inherits(wanted))
                    failAt(d.componentName, QLatin1String(d.property.name()),
                           QStringLiteral("\"%1\" is a %2, not a %3")
                               .arg(targetName, QLatin1String(target->metaObject()->className()),
                                    QLatin1String(wanted->className())));
            }
        }
        // Built from the property's pointer type and the address of target, so the variant holds
        // target's pointer value.
        QVariant value(d.property.metaType(), &target);
        if (!d.property.write(d.component, value))
            failAt(d.componentName, QLatin1String(d.property.name()),
                   QStringLiteral("the reference could not be written"));
    }

    void bindHandler(const Deferred &d)
    {
        const EventType &type = eventRegistry()[d.property.metaType().id()];
        if (!d.value.isString() || d.value.toString().isEmpty())
            wrongType(d.componentName, d.property, d.value, QStringLiteral("a handler name"));
        const QByteArray slotName = d.value.toString().toLatin1();
        // For example, "ButtonClick" with TNotifyEvent's "QObject*" gives ButtonClick(QObject*).
        const QByteArray signature = slotName + '(' + type.signature + ')';
        const QMetaObject *mo =
            m_options.handlerClass ? m_options.handlerClass : m_root->metaObject();
        // With neither handlerClass nor checkHandlers set, the handler is only listed in
        // uncheckedHandlers if asked, and it is not bound.
        if (m_options.handlerClass == nullptr && !m_options.checkHandlers) {
            if (m_options.uncheckedHandlers)
                *m_options.uncheckedHandlers
                    << QStringLiteral("%1.%2: %3")
                           .arg(d.componentName, QLatin1String(d.property.name()),
                                QLatin1String(signature));
            return;
        }
        const int index =
            mo->indexOfMethod(QMetaObject::normalizedSignature(signature).constData());
        const QString className = QLatin1String(mo->className());
        const auto failHandler = [&](const QString &what) {
            failAt(d.componentName, QLatin1String(d.property.name()), what);
        };
        // A method with the right name but a different signature gets a message of its own;
        // otherwise the message suggests a close slot name.
        if (index < 0) {
            // A method of that name with other parameters, or none.
            for (int i = 0; i < mo->methodCount(); ++i) {
                const QMetaMethod m = mo->method(i);
                if (m.name() == slotName)
                    failHandler(QStringLiteral("%1::%2 takes the wrong parameters; a handler "
                                               "of %3 is a public slot %4")
                                    .arg(className, QLatin1String(m.methodSignature()),
                                         QLatin1String(d.property.name()),
                                         QLatin1String(signature)));
            }
            failHandler(QStringLiteral("%1 has no slot %2; declare it under \"public slots:\"")
                            .arg(className, QLatin1String(signature)) +
                        nearSlot(mo, QLatin1String(slotName), type.signature));
        }
        const QMetaMethod method = mo->method(index);
        // A handler must be a public slot; a signal, a plain invokable or a non-public slot fails.
        if (method.methodType() != QMetaMethod::Slot || method.access() != QMetaMethod::Public)
            failHandler(QStringLiteral("%1::%2 is not a %3slot; declare it under \"public slots:\"")
                            .arg(className, QLatin1String(method.methodSignature()),
                                 method.methodType() == QMetaMethod::Slot
                                     ? QStringLiteral("public ")
                                     : QString()));
        // With handlerClass set, slots are only checked against that class and never bound.
        if (m_options.handlerClass)
            return;
        if (!d.property.write(d.component, type.binder(m_root, method)))
            failHandler(QStringLiteral("the handler could not be bound"));
    }

    // "; did you mean "Title"?" for a name close to one of the class's
    // design properties, else nothing.
    static QString nearMiss(const QMetaObject *mo, const QString &key)
    {
        // Uses the same filter as applyProperties, so only names a design may set are suggested.
        QStringList names;
        for (int i = 0; i < mo->propertyCount(); ++i) {
            const QMetaProperty p = mo->property(i);
            if (p.isWritable() && p.enclosingMetaObject()->className()[0] != 'Q')
                names << QLatin1String(p.name());
        }
        return nearest(names, key);
    }

    // The same among a form's public slots that take these parameters.
    static QString nearSlot(const QMetaObject *mo, const QString &name,
                            const QByteArray &parameters)
    {
        // Only public slots whose normalized parameter list matches are suggested.
        QStringList names;
        for (int i = 0; i < mo->methodCount(); ++i) {
            const QMetaMethod m = mo->method(i);
            if (m.methodType() == QMetaMethod::Slot && m.access() == QMetaMethod::Public &&
                m.parameterTypes().join(',') == QMetaObject::normalizedSignature(parameters))
                names << QLatin1String(m.name());
        }
        return nearest(names, name);
    }

    // The candidate a slip of up to two letters (or of case) away from key.
    static QString nearest(const QStringList &candidates, const QString &key)
    {
        QString best;
        // Only distances 0, 1 and 2 can win, and a case-only difference counts as 0. On a tie the
        // earlier candidate stays. The result must also satisfy distance × 3 ≤ key length:
        // "Captoin" against "Caption" is 1, and 3 ≤ 7, so it is suggested; "Tp" against "Top" is
        // 1, but 3 > 2, so nothing is suggested.
        int bestDistance = 3;
        for (const QString &candidate : candidates) {
            const int distance =
                candidate.compare(key, Qt::CaseInsensitive) == 0 ? 0 : editDistance(key, candidate);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = candidate;
            }
        }
        if (best.isEmpty() || bestDistance * 3 > key.size())
            return QString();
        return QStringLiteral("; did you mean \"%1\"?").arg(best);
    }

    // Insertions, deletions, substitutions and swaps of neighbours needed to
    // turn a into b.
    static int editDistance(const QString &a, const QString &b)
    {
        // A table of (n+1) by (m+1) cells, where d[i][j] is the distance between the first i
        // characters of a and the first j of b. The extra test counts an adjacent swap as one
        // step, so "Hieght" to "Height" is 1.
        const qsizetype n = a.size(), m = b.size();
        QList<QList<int>> d(n + 1, QList<int>(m + 1));
        for (qsizetype i = 0; i <= n; ++i)
            d[i][0] = int(i);
        for (qsizetype j = 0; j <= m; ++j)
            d[0][j] = int(j);
        for (qsizetype i = 1; i <= n; ++i) {
            for (qsizetype j = 1; j <= m; ++j) {
                const int cost = a.at(i - 1) == b.at(j - 1) ? 0 : 1;
                d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
                if (i > 1 && j > 1 && a.at(i - 1) == b.at(j - 2) && a.at(i - 2) == b.at(j - 1))
                    d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
            }
        }
        return d[n][m];
    }

    static QString membersOf(const QMetaEnum &e)
    {
        QStringList keys;
        for (int i = 0; i < e.keyCount(); ++i)
            keys << QLatin1String(e.key(i));
        return keys.join(QLatin1String(", "));
    }

    // The file to read a picture from: a resource path not compiled into the
    // program is looked up in the .qrc files of the resource folder. A path
    // on disk works, but only where that path exists.
    QString picturePath(const QString &component, const QMetaProperty &p, const QString &path)
    {
        // A disk path is used as it stands, with a warning when the caller collects warnings.
        if (!path.startsWith(QLatin1Char(':'))) {
            if (m_options.warnings)
                *m_options.warnings
                    << QStringLiteral("%1: %2\"%3\" is a path on disk, found only where that "
                                      "path exists; list the file in a .qrc beside the design "
                                      "and name it by its resource path (\":/prefix/%4\")")
                           .arg(m_source, where(component, QLatin1String(p.name())), path,
                                QFileInfo(path).fileName());
            return path;
        }
        // The override folder's copy wins over the compiled-in resource. Next, a compiled-in path,
        // or a load without a resource folder, is used as given.
        if (const QString onDisk = ResourceFileOnDisk(path); !onDisk.isEmpty())
            return onDisk;
        if (QFile::exists(path) || m_options.resourceFolder.isEmpty())
            return path;
        for (const QString &qrc : resourceFiles()) {
            const QString file = ResourceFiles(qrc).value(path);
            if (!file.isEmpty())
                return file;
        }
        // Found nowhere: the path goes on unchanged, so reading it fails and the problem is
        // reported with advice.
        return path;
    }

    QStringList resourceFiles() const
    {
        if (m_options.resourceFolder.isEmpty())
            return {};
        const QDir folder(m_options.resourceFolder);
        QStringList files;
        for (const QString &name : folder.entryList({QStringLiteral("*.qrc")}, QDir::Files))
            files << folder.filePath(name);
        return files;
    }

    // What to do about a resource path that names no picture.
    QString resourceAdvice(const QString &path) const
    {
        // For ":/img/logo.png" the name is logo.png and the prefix is /img. For ":/logo.png" the
        // prefix is empty, so "/" is suggested.
        const QString name = path.section(QLatin1Char('/'), -1);
        const QString prefix = path.mid(1).section(QLatin1Char('/'), 0, -2);
        const QString entry = QStringLiteral("<qresource prefix=\"%1\"><file>%2</file>")
                                  .arg(prefix.isEmpty() ? QStringLiteral("/") : prefix, name);
        const QStringList qrcs = resourceFiles();
        // Three answers are possible: the .qrc that already lists the path, the .qrc files to add
        // it to, or a general hint when the folder holds none.
        for (const QString &qrc : qrcs) {
            const QString file = ResourceFiles(qrc).value(path);
            if (!file.isEmpty())
                return QStringLiteral("; %1 lists it as \"%2\"").arg(qrc, file);
        }
        if (!qrcs.isEmpty())
            return QStringLiteral("; list it in %1 (%2)")
                .arg(qrcs.join(QLatin1String(", ")), entry);
        return QStringLiteral("; list it in a .qrc file compiled into the program (%1)").arg(entry);
    }

    // Font colours become the text colour of their components.
    void applyFontColors()
    {
        // Both the label colour role and the text-entry role are set. A name that is not a widget
        // is skipped.
        for (const auto &[name, color] : std::as_const(m_fontColors)) {
            if (auto *w = qobject_cast<QWidget *>(m_components.value(name))) {
                QPalette pal = w->palette();
                pal.setColor(QPalette::WindowText, color.toQColor());
                pal.setColor(QPalette::Text, color.toQColor());
                w->setPalette(pal);
            }
        }
    }

    QObject *m_root;
    QString m_source;
    DesignLoadOptions m_options;
    // Name to object, root included. m_created holds only created components, in creation order,
    // as guarded pointers for rollBack and finishLoading.
    QHash<QString, QObject *> m_components;
    QList<QPointer<QObject>> m_created;
    QList<Deferred> m_references;
    QList<Deferred> m_handlers;
    QList<std::pair<QString, TColor>> m_fontColors;
    QStringList m_problems;
};

} // namespace

void RegisterComponentClass(const QByteArray &className, ComponentFactory factory)
{
    // Registering a name again replaces its factory but keeps its first place in the order.
    if (!classRegistry().contains(className))
        classOrder().append(className);
    classRegistry().insert(className, std::move(factory));
}

QByteArray EventSignature(QMetaType type)
{
    registerPlatformClasses();
    // An unregistered type gives an empty signature.
    return eventRegistry().value(type.id()).signature;
}

QList<QByteArray> RegisteredComponentClasses()
{
    registerPlatformClasses();
    return classOrder();
}

QObject *CreateComponent(const QByteArray &className, QObject *parent)
{
    registerPlatformClasses();
    const ComponentFactory factory = classRegistry().value(className);
    // Null for an unknown class name.
    return factory ? factory(parent) : nullptr;
}

// Maps each resource path a .qrc lists to the absolute, cleaned file beside that .qrc. The prefix
// is given a leading and a trailing "/", and an alias replaces the file's own path in the key. For
// example, prefix img with file pics/a.png gives :/img/pics/a.png. An unreadable file gives an
// empty map.
QHash<QString, QString> ResourceFiles(const QString &qrcFile)
{
    QHash<QString, QString> files;
    QFile file(qrcFile);
    if (!file.open(QIODevice::ReadOnly))
        return files;
    const QDir folder = QFileInfo(qrcFile).absoluteDir();
    QXmlStreamReader xml(&file);
    QString prefix;
    while (!xml.atEnd()) {
        if (!xml.readNextStartElement())
            continue;
        if (xml.name() == QLatin1String("qresource")) {
            prefix = xml.attributes().value(QLatin1String("prefix")).toString();
            if (!prefix.startsWith(QLatin1Char('/')))
                prefix.prepend(QLatin1Char('/'));
            if (!prefix.endsWith(QLatin1Char('/')))
                prefix.append(QLatin1Char('/'));
        } else if (xml.name() == QLatin1String("file")) {
            const QString alias = xml.attributes().value(QLatin1String("alias")).toString();
            const QString path = xml.readElementText().trimmed();
            files.insert(QLatin1Char(':') + prefix + (alias.isEmpty() ? path : alias),
                         QDir::cleanPath(folder.filePath(path)));
        }
    }
    return files;
}

void RegisterEventType(QMetaType type, const QByteArray &signature, EventBinder binder)
{
    // A later registration of the same type replaces the earlier one.
    eventRegistry().insert(type.id(), {signature, std::move(binder)});
}

QStringList LoadDesignData(QObject *root, const QByteArray &json, const QString &sourceName,
                           const DesignLoadOptions &options)
{
    registerPlatformClasses();
    Loader loader(root, sourceName, options);
    try {
        loader.load(json);
    } catch (...) {
        settlePrefetched();
        loader.rollBack();
        throw;
    }
    // On success the leftover decodes are settled too; the non-fatal problems are returned.
    settlePrefetched();
    return loader.problems();
}

namespace {
QString &resourceOverrideFolder()
{
    static QString folder;
    return folder;
}
} // namespace

void SetResourceOverrideFolder(const QString &folder)
{
    resourceOverrideFolder() = folder;
}

QString ResourceFileOnDisk(const QString &resourcePath)
{
    const QString &folder = resourceOverrideFolder();
    // Empty unless an override folder is set and the path is a resource path. A .qrc entry counts
    // only if its file exists.
    if (folder.isEmpty() || !resourcePath.startsWith(QLatin1Char(':')))
        return QString();
    const QDir dir(folder);
    for (const QString &name : dir.entryList({QStringLiteral("*.qrc")}, QDir::Files)) {
        const QString file = ResourceFiles(dir.filePath(name)).value(resourcePath);
        if (!file.isEmpty() && QFile::exists(file))
            return file;
    }
    return QString();
}

QStringList LoadDesign(QObject *root, const QString &givenName, const DesignLoadOptions &options)
{
    DesignLoadOptions withFolder = options;
    QString fileName = givenName;
    // A design that has an override copy on disk is read from that copy, and the override folder
    // becomes its resource folder when none was given.
    if (const QString onDisk = ResourceFileOnDisk(givenName); !onDisk.isEmpty()) {
        fileName = onDisk;
        if (withFolder.resourceFolder.isEmpty())
            withFolder.resourceFolder = resourceOverrideFolder();
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EDesignError(
            QStringLiteral("%1: cannot be read: %2").arg(fileName, file.errorString()));
    // A design read from disk uses its own folder; a design read from the compiled-in resources
    // keeps an empty folder.
    if (withFolder.resourceFolder.isEmpty() && !fileName.startsWith(QLatin1Char(':')))
        withFolder.resourceFolder = QFileInfo(fileName).absolutePath();
    return LoadDesignData(root, file.readAll(), fileName, withFolder);
}

void PrefetchDesignPictures(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return; // LoadDesign reports it
    const QStringList paths = resourcePictures(file.readAll());
    QMutexLocker locker(&prefetchLock);
    // Starts one thread per picture not already pending. Failures are kept in each entry's reason
    // until a load takes it or settles it.
    for (const QString &path : std::as_const(paths)) {
        if (prefetched().contains(path))
            continue;
        prefetched().insert(path, std::async(std::launch::async, [path] {
                                      Prefetched picture;
                                      picture.image = decodePicture(path, picture.why);
                                      return picture;
                                  }).share());
    }
}

QString PictureSource(const QImage &picture)
{
    // Empty for a picture that did not come from a design.
    return picture.text(pictureSourceKey());
}
