#include "GirisResmi.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>

#include <memory>

namespace {

void wait(QNetworkReply *reply)
{
    if (reply->isFinished())
        return;
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

QString girisResmiAdresi(const QString &companyWeb)
{
    QString host = companyWeb.trimmed();
    if (!host.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        && !host.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        host.prepend(QStringLiteral("http://"));
    return host + QStringLiteral("/zuv/giris.jpg");
}

std::optional<QPixmap> girisResmiIndir(const QString &companyWeb, const QString &programFolder, int timeoutMs)
{
    QNetworkAccessManager nam;
    QNetworkRequest request(QUrl(girisResmiAdresi(companyWeb)));
    request.setTransferTimeout(timeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

    std::unique_ptr<QNetworkReply> head(nam.head(request));
    wait(head.get());
    const int status = head->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status != 200 && status != 302)
        return std::nullopt;

    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    std::unique_ptr<QNetworkReply> get(nam.get(request));
    wait(get.get());
    if (get->error() != QNetworkReply::NoError
        || get->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200)
        return QPixmap();
    const QByteArray data = get->readAll();

    const QDir root(programFolder);
    if (!root.mkpath(QStringLiteral("Media")))
        return QPixmap();
    const QString file = root.absoluteFilePath(QStringLiteral("Media/Giris.jpg"));
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(data) != data.size() || !out.commit())
        return QPixmap();
    QPixmap picture;
    picture.load(file);
    return picture;
}
