#include "DesignPreview.h"

#include "Application.h"
#include "BoardForms.h"
#include "DesignLoader.h"
#include "PreviewOverlay.h"
#include "SetupCtrls.h"
#include "TForm.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QShortcut>

namespace {

// How long the files must be quiet before the design is read again: an
// editor's save is a few writes, or a new file renamed over the old.
const int kSettleMs = 100;

QString designClass(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QJsonDocument::fromJson(f.readAll()).object().value(QLatin1String("class")).toString();
}

QStringList qrcFiles(const QString &folder)
{
    const QDir dir(folder);
    QStringList files;
    for (const QString &name : dir.entryList({QStringLiteral("*.qrc")}, QDir::Files))
        files << dir.filePath(name);
    return files;
}

// Whether a .qrc beside the design lists it: only then does a board's form,
// which loads its design by resource path, load this file.
bool listedInQrc(const QString &file, const QString &folder)
{
    const QString path = QFileInfo(file).canonicalFilePath();
    for (const QString &qrc : qrcFiles(folder)) {
        const QHash<QString, QString> files = ResourceFiles(qrc);
        for (const QString &listed : files) {
            if (QFileInfo(listed).canonicalFilePath() == path)
                return true;
        }
    }
    return false;
}

} // namespace

DesignPreview::DesignPreview(const QString &designFile, const QList<BoardForm> &forms,
                             QObject *parent)
    : QObject(parent), m_file(QFileInfo(designFile).absoluteFilePath()),
      m_folder(QFileInfo(designFile).absolutePath()), m_forms(forms)
{
    RegisterSetupCtrls();
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMs);
    connect(&m_settle, &QTimer::timeout, this, &DesignPreview::changed);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, &m_settle, qOverload<>(&QTimer::start));
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, &m_settle,
            qOverload<>(&QTimer::start));
    reload();
}

DesignPreview::~DesignPreview()
{
    delete m_form;
    SetResourceOverrideFolder(QString());
}

QStringList DesignPreview::watchedFiles() const
{
    QStringList files{m_file};
    for (const QString &qrc : qrcFiles(m_folder)) {
        files << qrc;
        const QHash<QString, QString> listed = ResourceFiles(qrc);
        for (const QString &file : listed) {
            if (!files.contains(file))
                files << file;
        }
    }
    return files;
}

// What the watched files hold: a change of the folder that leaves them as they
// were (an editor's backup or swap file) loads nothing again.
QByteArray DesignPreview::fingerprint() const
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const QString &file : watchedFiles()) {
        hash.addData(file.toUtf8());
        QFile f(file);
        if (f.open(QIODevice::ReadOnly))
            hash.addData(&f);
        else
            hash.addData(QByteArrayView("\0missing", 8));
    }
    return hash.result();
}

void DesignPreview::watch()
{
    // An editor that saves by writing a new file and renaming it over the old
    // one ends the watch on the old file: every path is watched afresh.
    if (!m_watcher.files().isEmpty())
        m_watcher.removePaths(m_watcher.files());
    if (!m_watcher.directories().isEmpty())
        m_watcher.removePaths(m_watcher.directories());
    m_watcher.addPath(m_folder);
    QStringList existing;
    for (const QString &file : watchedFiles()) {
        if (QFileInfo::exists(file))
            existing << file;
    }
    m_watcher.addPaths(existing);
}

void DesignPreview::changed()
{
    watch();
    if (fingerprint() != m_loaded)
        reload();
}

TForm *DesignPreview::build(QStringList &problems, QStringList &idle) const
{
    const QString className = designClass(m_file);
    if (listedInQrc(m_file, m_folder)) {
        for (const BoardForm &board : m_forms) {
            if (className == QLatin1String(board.metaObject->className()))
                return board.create();
        }
    }
    auto form = std::make_unique<TForm>();
    DesignLoadOptions options;
    options.anyFormClass = true;
    options.checkHandlers = false;
    options.uncheckedHandlers = &idle;
    problems = LoadDesign(form.get(), m_file, options);
    return form.release();
}

void DesignPreview::reload()
{
    m_loaded = fingerprint();
    watch();
    SetResourceOverrideFolder(m_folder);
    QStringList problems;
    QStringList idle;
    TForm *fresh = nullptr;
    try {
        fresh = build(problems, idle);
        m_message.clear();
    } catch (const EDesignError &error) {
        m_message = error.message();
    }
    if (!fresh) {
        showMessage();
        emit reloaded();
        return;
    }
    m_problems = problems;
    m_idleHandlers = idle;
    m_messageWindow.reset();

    // The new window takes the old one's place, and its place as the
    // program's main window.
    const bool hadWindow = m_form;
    // The client area's place: a window manager that has not framed the new
    // window yet would take a frame position for the client's.
    const QPoint place = hadWindow ? m_form->geometry().topLeft() : QPoint();
    delete m_form;
    m_form = fresh;
    RegisterMainFormCandidate(fresh);
    auto *overlayKey = new QShortcut(QKeySequence(Qt::Key_F12), fresh);
    overlayKey->setContext(Qt::ApplicationShortcut);
    connect(overlayKey, &QShortcut::activated, this, [this] { setOverlayShown(!m_overlayShown); });
    fresh->Show();
    if (hadWindow && !fresh->isMaximized())
        fresh->setGeometry(QRect(place, fresh->size()));
    attachOverlay();
    emit reloaded();
}

void DesignPreview::showMessage()
{
    const QString text = QStringLiteral("This design does not load; the window shows it as it "
                                        "was last saved right.\n\n%1")
                             .arg(m_message);
    if (!m_form) {
        // Nothing loaded yet: a window of its own says why.
        if (!m_messageWindow) {
            m_messageWindow = std::make_unique<QLabel>();
            m_messageWindow->setWindowTitle(QStringLiteral("Preview: %1").arg(m_file));
            m_messageWindow->setWordWrap(true);
            m_messageWindow->setMargin(12);
            m_messageWindow->resize(640, 240);
            m_messageWindow->setTextInteractionFlags(Qt::TextSelectableByMouse);
        }
        m_messageWindow->setText(m_message);
        m_messageWindow->show();
        return;
    }
    if (!m_banner) {
        m_banner = new QLabel(m_form->clientArea());
        m_banner->setObjectName(QStringLiteral("PreviewMessage"));
        m_banner->setWordWrap(true);
        m_banner->setMargin(8);
        m_banner->setAutoFillBackground(true);
        m_banner->setTextInteractionFlags(Qt::TextSelectableByMouse);
        QPalette palette = m_banner->palette();
        palette.setColor(QPalette::Window, QColor(0xff, 0xe0, 0xe0));
        palette.setColor(QPalette::WindowText, QColor(0x80, 0, 0));
        m_banner->setPalette(palette);
    }
    m_banner->setText(text);
    const int width = m_form->clientArea()->width();
    m_banner->setGeometry(0, 0, width, m_banner->heightForWidth(width));
    m_banner->show();
    m_banner->raise();
}

void DesignPreview::attachOverlay()
{
    if (!m_form)
        return;
    if (!m_overlay)
        m_overlay = new PreviewOverlay(m_form);
    m_overlay->setVisible(m_overlayShown);
    if (m_overlayShown)
        m_overlay->raise();
}

void DesignPreview::setOverlayShown(bool shown)
{
    m_overlayShown = shown;
    attachOverlay();
    emit overlayShownChanged(shown);
}
