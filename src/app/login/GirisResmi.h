#pragma once
#include <QPixmap>
#include <QString>

#include <optional>

// The address of the distributor's login picture: "http://" is put in front unless the
// host already names a scheme.
QString girisResmiAdresi(const QString &companyWeb);

// Asks the distributor's web host for the login picture. Nothing when the address does not
// answer with 200 or 302 (the built-in picture is shown then). Otherwise downloads it to
// "Media/Giris.jpg" under programFolder and answers it; a failed download answers an empty
// picture.
std::optional<QPixmap> girisResmiIndir(const QString &companyWeb, const QString &programFolder, int timeoutMs = 5000);
