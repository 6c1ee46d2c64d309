#pragma once
#include <QString>
#include <QStringList>

// What the command line asks of the program.
struct ProgramOptions {
    QString settingsDir; // --settings-dir DIR
    QString error;       // a clear sentence when the command line is wrong
};

ProgramOptions parseProgramOptions(const QStringList &arguments);

// Whether a window can be shown at all; otherwise the sentence that says why and how.
bool displayAvailable(QString *why);
