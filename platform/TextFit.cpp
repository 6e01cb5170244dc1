/*
 * Checks whether a label's or button's text fits where it is drawn. The text is first reduced to
 * what the screen shows. Its widest line and its line count are measured in the control's font and
 * compared with the area that control type draws in. If it fits, the text's rectangle is aligned
 * in that area and carried up through each parent's coordinates towards the window, and the first
 * control that does not contain it is named. TextsCutOff runs this over the window's own labels
 * and buttons and keeps only the messages.
 */
#include "TextFit.h"

#include "Fonts.h"

#include <QAbstractButton>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>

namespace {

// The text as shown: a button shows "&x" as an underlined x, "&&" as "&".
QString shownText(const QWidget *w, QString text)
{
    const auto *label = qobject_cast<const QLabel *>(w);
    // Only a label without a buddy shows '&' as it is; buttons and buddied labels treat it as a
    // mnemonic marker.
    const bool mnemonic = !label || label->buddy();
    if (mnemonic)
        text.replace(QLatin1String("&&"), QStringLiteral("\x01"))
            .remove(u'&')
            .replace(u'\x01', u'&');
    return text;
}

// Where the control draws its text: a label within its contents and margin, a
// push button within the contents its style leaves inside the bevel.
QRect textArea(const QWidget *w)
{
    if (const auto *label = qobject_cast<const QLabel *>(w)) {
        const int m = label->margin();
        return label->contentsRect().adjusted(m, m, -m, -m);
    }
    if (const auto *button = qobject_cast<const QPushButton *>(w)) {
        // The option mirrors the button's state and default features, so the style reserves the
        // same room for default frames that it reserves when painting.
        QStyleOptionButton option;
        option.initFrom(button);
        option.features = QStyleOptionButton::None;
        if (button->autoDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
        if (button->isDefault())
            option.features |= QStyleOptionButton::DefaultButton;
        option.text = button->text();
        return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    }
    // Other buttons, such as check boxes, fall back to the plain contents rectangle.
    return w->contentsRect();
}

Qt::Alignment alignmentOf(const QWidget *w)
{
    if (const auto *label = qobject_cast<const QLabel *>(w))
        return label->alignment();
    // Non-label controls are taken to centre their text.
    return Qt::AlignCenter;
}

} // namespace

QString TextCutOff(const QWidget *w, const QWidget *window)
{
    const auto *label = qobject_cast<const QLabel *>(w);
    const auto *button = qobject_cast<const QAbstractButton *>(w);
    if (!label && !button)
        return QString();
    const QString text = shownText(w, label ? label->text() : button->text());
    if (text.isEmpty())
        return QString();
    const QFontMetrics metrics(w->font());
    int width = 0;
    const QStringList lines = text.split(u'\n');
    for (const QString &line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    // Height is one line height per line: two lines at 15 pixels need 30.
    const QSize need(width, metrics.height() * int(lines.size()));
    const QRect area = textArea(w);
    const QString where = QString::fromLatin1(w->metaObject()->className()) + u' ' +
                          w->objectName() + QStringLiteral(" \"") + text + QStringLiteral("\" (") +
                          FontName(w->font()) + u' ' + QFontInfo(w->font()).family() + u')';
    if (need.width() > area.width() || need.height() > area.height())
        return where + QStringLiteral(": needs %1 x %2, has %3 x %4")
                           .arg(need.width())
                           .arg(need.height())
                           .arg(area.width())
                           .arg(area.height());
    // The text's own rectangle must show through every control around it.
    QRect shown = QStyle::alignedRect(w->layoutDirection(), alignmentOf(w), need, area);
    // The loop stops before the window itself, so the window's own rectangle is never checked.
    for (const QWidget *c = w; c && c != window; c = c->parentWidget()) {
        if (!c->rect().contains(shown))
            return where + QStringLiteral(": clipped by ") + c->objectName() +
                   QStringLiteral(" (%1,%2 %3 x %4 outside 0,0 %5 x %6)")
                       .arg(shown.x())
                       .arg(shown.y())
                       .arg(shown.width())
                       .arg(shown.height())
                       .arg(c->width())
                       .arg(c->height());
        // shown is in c's coordinates; moving by c's position puts it in the parent's coordinates
        // for the next test.
        shown.translate(c->pos());
    }
    return QString();
}

QStringList TextsCutOff(const QWidget *window)
{
    QStringList problems;
    const QList<QWidget *> widgets = window->findChildren<QWidget *>();
    for (const QWidget *w : widgets) {
        if ((qobject_cast<const QLabel *>(w) || qobject_cast<const QAbstractButton *>(w)) &&
            w->isVisibleTo(window) && w->window() == window) {
            const QString problem = TextCutOff(w, window);
            if (!problem.isEmpty())
                problems << problem;
        }
    }
    return problems;
}
