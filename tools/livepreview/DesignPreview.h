#pragma once

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include "TForm.h"

#include <memory>

class QLabel;
class PreviewOverlay;
struct BoardForm;

// Shows a board's window from its design file on disk and shows it again, in
// the same place, each time the design, its .qrc or a file the .qrc lists
// changes. A design of a board whose form class is known (BoardForm) runs with
// that class's handlers; any other design runs with handlers that do nothing.
// A design that does not load leaves the last good window up with the message
// over it.
class DesignPreview : public QObject
{
    Q_OBJECT

public:
    DesignPreview(const QString &designFile, const QList<BoardForm> &forms,
                  QObject *parent = nullptr);
    ~DesignPreview() override;

    // The window of the last design that loaded, or null.
    TForm *form() const { return m_form; }
    // Why the design on disk does not load, or empty when it does.
    QString message() const { return m_message; }
    // The handlers the design names that do nothing here, as
    // "component.property: Slot(parameters)"; none for a known board.
    QStringList idleHandlers() const { return m_idleHandlers; }
    // What loading reported without failing (pictures that could not be read).
    QStringList problems() const { return m_problems; }
    // The files whose saving shows the window again.
    QStringList watchedFiles() const;

    // The outlines of rings and pop-ups and the pointer's position (F12).
    bool overlayShown() const { return m_overlayShown; }
    void setOverlayShown(bool shown);

    // Loads the design as it is on disk now.
    void reload();

signals:
    // After each load, whether it worked or not.
    void reloaded();
    void overlayShownChanged(bool shown);

private:
    void changed();
    void watch();
    QByteArray fingerprint() const;
    TForm *build(QStringList &problems, QStringList &idle) const;
    void showMessage();
    void attachOverlay();

    QString m_file;
    QString m_folder;
    QList<BoardForm> m_forms;
    QFileSystemWatcher m_watcher;
    QTimer m_settle;
    QByteArray m_loaded; // the fingerprint of the files when last loaded
    QPointer<TForm> m_form;
    QPointer<QLabel> m_banner;
    std::unique_ptr<QLabel> m_messageWindow;
    QPointer<PreviewOverlay> m_overlay;
    QString m_message;
    QStringList m_idleHandlers;
    QStringList m_problems;
    bool m_overlayShown = false;
};
