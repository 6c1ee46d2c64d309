#include "ErpSession.h"
#include "Messages.h"

#include <exception>

QString messageOf(const std::exception &e)
{
    if (const auto *app = dynamic_cast<const AppError *>(&e))
        return app->message();
    return QString::fromLocal8Bit(e.what());
}

QString erpHataMetni(const std::exception &e)
{
    const QString text = messageOf(e);
    return dynamic_cast<const ErpError *>(&e) ? text : netsisUyariMesaji(text);
}

namespace {

template<class Close>
void closeQuietly(Close &&close)
{
    try {
        close();
    } catch (const std::exception &) {
    }
}

} // namespace

bool runErpOperation(const ErpDatabase &database, const ErpSessionLogin &login,
                     const std::function<void(ErpSession &)> &work)
{
    std::unique_ptr<ErpKernel> kernel = newErpKernel(database);
    try {
        kernel->create();
    } catch (const std::exception &e) {
        showMessage(QStringLiteral("NetopenX ayarları bulunamıyor...") + messageOf(e), MessageKind::Attention);
        closeQuietly([&] { kernel->close(); });
        return false;
    }

    std::unique_ptr<ErpCompany> company;
    try {
        ErpCompanyLogin companyLogin;
        companyLogin.database = login.database;
        companyLogin.databaseUser = QStringLiteral("TEMELSET");
        companyLogin.erpUser = login.erpUser;
        companyLogin.erpPassword = login.erpPassword;
        companyLogin.branch = login.branch;
        company = kernel->openCompany(companyLogin);
    } catch (const std::exception &e) {
        showMessage(QStringLiteral("Netsis Hata : ") + messageOf(e), MessageKind::Attention);
        closeQuietly([&] { kernel->close(); });
        return false;
    }

    QString failure;
    bool failed = false;
    try {
        ErpSession session(*kernel, *company);
        work(session);
    } catch (const std::exception &e) {
        failed = true;
        failure = messageOf(e);
    } catch (...) {
        closeQuietly([&] { company->close(); });
        closeQuietly([&] { kernel->close(); });
        throw;
    }
    closeQuietly([&] { company->close(); });
    closeQuietly([&] { kernel->close(); });
    if (failed)
        throw ErpError(netsisUyariMesaji(failure));
    return true;
}
