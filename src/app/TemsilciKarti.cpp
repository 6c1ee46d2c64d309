#include "TemsilciKarti.h"

#include "Statement.h"
#include "TAyar.h"
#include "TProgramUser.h"

#include <QDesktopServices>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>
#include <QUrl>

namespace {
const QString kWhatsApp = QStringLiteral("https://api.whatsapp.com/send?phone=9");
}

TemsilciKarti::TemsilciKarti(Connection &db, const TProgramUser &user, const Parcalar &parcalar, QObject *parent)
    : QObject(parent), m_db(db), m_user(user), m_parcalar(parcalar)
{
    connect(m_parcalar.telefon, &QToolButton::clicked, this, [this] { yaz(); });
}

void TemsilciKarti::goster()
{
    // The card names the salesman of the customer in front. A dealer's session salesman is
    // that; a salesman or back-office user's own code is not, so there the chosen
    // customer's salesman is looked up, and nothing is shown before a customer is chosen.
    QString kod = m_user.CariPlasiyerKodu;
    if (m_user.isSalesman()) {
        kod.clear();
        if (!m_user.CariKodu.isEmpty()) {
            Statement q(m_db, QStringLiteral("select PLASIYER_KODU from VW_CARI where cari_kod=:cari_kod"));
            q.bindText(QStringLiteral("cari_kod"), m_user.CariKodu);
            q.open();
            if (!q.eof())
                kod = q.text(QStringLiteral("PLASIYER_KODU"));
        }
    }
    const std::optional<TTemsilci> t = kod.isEmpty() ? std::nullopt : TemsilciYukle(m_db, kod);
    m_parcalar.grup->setVisible(t.has_value());
    if (!t)
        return;
    m_parcalar.adi->setText(t->Aciklama);
    m_parcalar.tel->setText(t->CepTel);
    m_parcalar.mail->setText(t->Email);
    m_tel = t->CepTel;
}

void TemsilciKarti::yaz() const
{
    QString number = m_tel;
    number.remove(QLatin1Char(' '));
    QDesktopServices::openUrl(QUrl(kWhatsApp + number));
}
