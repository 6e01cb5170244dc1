#pragma once

// Tests whose cases need a process of their own (a driver found through
// LD_LIBRARY_PATH as the process starts, a screen of another size) run this
// test program again as a child. The child prints key=value lines.

#include <QCoreApplication>
#include <QHash>
#include <QProcess>
#include <cstdio>

inline void ReportToParent(const char *key, const QString &value)
{
    std::printf("%s=%s\n", key, qPrintable(value));
    std::fflush(stdout);
}

// This program again with arguments, in env (and in workingDirectory unless it
// is empty): the lines the child printed, and "exit", its exit code, "signal N"
// when signal N ended it, or "hung".
inline QHash<QString, QString> RunChild(const QStringList &arguments,
                                        const QProcessEnvironment &env,
                                        const QString &workingDirectory = QString())
{
    QProcess child;
    child.setProcessEnvironment(env);
    if (!workingDirectory.isEmpty())
        child.setWorkingDirectory(workingDirectory);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    QHash<QString, QString> result;
    if (!child.waitForFinished(60000)) {
        result.insert(QStringLiteral("exit"), QStringLiteral("hung"));
        return result;
    }
    // Killed by a signal, a process's exit code is the signal's number.
    result.insert(QStringLiteral("exit"), child.exitStatus() == QProcess::CrashExit
                                              ? QStringLiteral("signal %1").arg(child.exitCode())
                                              : QString::number(child.exitCode()));
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals > 0)
            result.insert(QString::fromLocal8Bit(line.left(equals)),
                          QString::fromLocal8Bit(line.mid(equals + 1)));
    }
    return result;
}
