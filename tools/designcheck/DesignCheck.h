#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct QMetaObject;

// The outcome of checking one board's design.
struct DesignCheckResult
{
    // What stops the design from loading, or a picture the program would warn
    // about: one message each, naming the file, the component and the property.
    QStringList errors;
    // What loads but will look or behave wrong.
    QStringList warnings;
    // What could not be checked, and why.
    QStringList notes;
};

// Loads the design at `file` as its program would, though into a plain form
// whatever its class, and checks its layout on a 1024 x 768 screen. Handlers
// are checked against the slots of the form class among `forms` that the
// design names. Needs a QApplication.
DesignCheckResult CheckDesign(const QString &file, const QList<const QMetaObject *> &forms);

// The checker's program: CHECKER DESIGN.json. Prints errors and warnings and
// answers 0 when the design is clean, 1 with warnings only, 2 with errors.
int CheckDesignMain(int argc, char *argv[], const QList<const QMetaObject *> &forms);
