#pragma once

#include <QPoint>
#include <QTimer>
#include <QWidget>

class TForm;

// Drawn over a board's window in the live preview: an outline round each ring
// and round the place each ring's pop-up opens, and where the pointer is, in
// the numbers a design uses (Left/Top on the window, and on the picture under
// the pointer). It lets every click through.
class PreviewOverlay : public QWidget
{
    Q_OBJECT

public:
    explicit PreviewOverlay(TForm *form);

    // The pointer's place as the overlay states it.
    QString pointerText() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void follow();

    TForm *m_form;
    QTimer m_pointer;
    QPoint m_last{-1, -1};
};
