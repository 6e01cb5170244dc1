#pragma once

#include <QList>
#include <QStatusBar>

class QPainter;

namespace StatusBars {
Q_NAMESPACE
enum TStatusPanelBevel { pbNone, pbLowered, pbRaised };
Q_ENUM_NS(TStatusPanelBevel)
} // namespace StatusBars

using StatusBars::TStatusPanelBevel;
using enum StatusBars::TStatusPanelBevel;

// One panel of a status bar: a text in a box of its own, with or without a bevel.
struct TStatusPanel
{
    QString text;
    TStatusPanelBevel bevel = pbLowered;
    int width = 50; // the last panel takes whatever width is left

    bool operator==(const TStatusPanel &) const = default;
};

// The panels side by side from the left of bar, each text inside its bevel.
void PaintStatusPanels(QPainter &painter, const QRect &bar, const QPalette &palette,
                       const QList<TStatusPanel> &panels);

// A status bar divided into panels, as designs describe one.
class TStatusBar : public QStatusBar
{
    Q_OBJECT

public:
    explicit TStatusBar(QWidget *parent = nullptr);

    QList<TStatusPanel> panels() const { return m_panels; }
    void setPanels(const QList<TStatusPanel> &panels);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<TStatusPanel> m_panels;
};
