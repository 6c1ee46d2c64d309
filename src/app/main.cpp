#include "AppError.h"
#include "BelgeBaskisi.h"
#include "EmbeddedServer.h"
#include "GuncellemeKiti.h"
#include "Installation.h"
#include "Messages.h"
#include "ProfileLook.h"
#include "ProgramOptions.h"
#include "ServantoApplication.h"
#include "SettingsFolder.h"
#include "SingleInstance.h"
#include "TfrmListeMain.h"
#include "Version.h"
#include "WebUpdateWizard.h"
#include "WindowMessenger.h"

#include <QStyleFactory>

#include <cstdio>

int main(int argc, char *argv[])
{
    QString why;
    if (!displayAvailable(&why)) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(why));
        return 2;
    }

    ServantoApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Servanto"));
    QApplication::setApplicationVersion(programVersion());

    const ProgramOptions options = parseProgramOptions(QApplication::arguments());
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(options.error));
        return 2;
    }
    if (!options.settingsDir.isEmpty())
        setSettingsFolder(options.settingsDir);

    // One look on every platform; the profile's colours go on top of it.
    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);

    WindowMessenger windows;
    setMessenger(&windows);

    // Numbers and dates as on the distributor's workstations ("5.336,66").
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));

    // The toolkit's own buttons and dialogs in Turkish ("Evet", "Hayır", "İptal").
    const bool turkish = installToolkitTurkish();

    SingleInstance instance(QApplication::applicationFilePath());
    try {
        if (instance.CheckPrevious(1)) {
            showMessage(QStringLiteral("Program zaten çalışıyor"), MessageKind::Attention);
            setMessenger(nullptr);
            return 0;
        }
    } catch (const AppError &e) {
        showMessage(e.message(), MessageKind::SystemError);
        setMessenger(nullptr);
        return 1;
    }
    // An update cut off while it put its files in place is undone before anything else
    // runs; the program then starts again from the files as they now are.
    bool geriAlindi = false;
    const GuncellemeKiti::Sonuc yarim =
        GuncellemeKiti(GuncellemeAyarlari{}, QApplication::applicationDirPath(), programVersion()).yarimKalaniGeriAl(&geriAlindi);
    if (!yarim.ok()) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(yarim.mesaj));
        showMessage(yarim.mesaj, MessageKind::SystemError, QStringLiteral("Hata"));
        setMessenger(nullptr);
        return 1;
    }
    if (geriAlindi) {
        programiYenidenBaslat();
        setMessenger(nullptr);
        return 0;
    }
    // Without its settings the program could only fail after "Giriş"; say what is missing now.
    if (const QString missing = Installation::missingSettings(); !missing.isEmpty()) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(missing));
        showMessage(missing, MessageKind::SystemError, QStringLiteral("Hata"));
        setMessenger(nullptr);
        return 1;
    }
    if (!turkish)
        showMessage(QStringLiteral("Hata : Türkçe metin tablosu (qtbase_tr.qm) yüklenemedi"), MessageKind::Attention);

    installEmbeddedEngine();
    // ERP documents are printed with the program's report layer.
    setErpPrintHandler(belgeOnizle);
    int result = 0;
    {
        TfrmListeMain window; // installs the application error handler
        instance.setWindow(&window);
        QObject::connect(&window, &TfrmListeMain::programEnded, &app, &QCoreApplication::quit, Qt::QueuedConnection);
        window.showMaximized();
        result = QApplication::exec();
    }
    setMessenger(nullptr);
    return result;
}
