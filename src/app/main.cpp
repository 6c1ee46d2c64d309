#include "ProgramOptions.h"
#include "SettingsFolder.h"
#include "TDataListeModul.h"
#include "TProperties.h"
#include "Version.h"

#include <QApplication>
#include <QLabel>
#include <QLibraryInfo>
#include <QMainWindow>
#include <QTranslator>

#include <cstdio>

int main(int argc, char *argv[])
{
    QString why;
    if (!displayAvailable(&why)) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(why));
        return 2;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Servanto"));
    QApplication::setApplicationVersion(programVersion());

    const ProgramOptions options = parseProgramOptions(QApplication::arguments());
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(options.error));
        return 2;
    }
    if (!options.settingsDir.isEmpty())
        setSettingsFolder(options.settingsDir);

    // The toolkit's own buttons and dialogs in Turkish ("Evet", "Hayır", "İptal").
    QTranslator qtTurkish;
    if (qtTurkish.load(QLocale(QLocale::Turkish, QLocale::Turkey), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTurkish);

    TProperties profile;
    TDataListeModul data(profile);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Servanto"));
    auto *label = new QLabel(QStringLiteral("Ayar klasörü: %1").arg(settingsFolder()), &window);
    label->setMargin(24);
    window.setCentralWidget(label);
    window.resize(800, 500);
    window.show();
    return QApplication::exec();
}
