#pragma once
#include <QString>

// Windows-style INI files of the settings folder (sections and keys case-insensitive).
// UTF-8; a file that is not valid UTF-8 was written by a Windows tool and is read as
// Windows-1254. Never cached: every call reads the file again.

// Reads a value; a missing file, section or key gives def. A file that exists but cannot
// be read shows "Ini dosyadan okunamadı" and gives an empty text.
QString IniOku(const QString &fileName, const QString &section, const QString &key, const QString &def = {});

// Writes a value. Every line it does not change is kept byte for byte, and a changed line
// is written in the file's own encoding. The file is replaced atomically (a crash mid-write
// leaves the old file) and is readable by its owner only. Answers false when the file
// cannot be written.
bool IniYaz(const QString &fileName, const QString &section, const QString &key, const QString &value);

// Booleans as the login window stores them: -1 for true, 0 for false.
QString iniBool(bool value);
bool iniToBool(const QString &text);
