#pragma once
#include "ErpLibrary.h"

#include <exception>
#include <functional>

// The signed-in user's side of opening the ERP company.
struct ErpSessionLogin {
    QString database;    // ERP database name of the server settings
    QString erpUser;     // of the signed-in user
    QString erpPassword;
    int branch = 0;      // of the documents at hand
};

// An open kernel and company, for the work of one operation.
class ErpSession
{
public:
    ErpSession(ErpKernel &kernel, ErpCompany &company) : m_kernel(kernel), m_company(company) {}

    ErpKernel &kernel() { return m_kernel; }
    ErpCompany &company() { return m_company; }
    std::unique_ptr<ErpDocument> newDocument(ErpDocumentType type) { return m_kernel.newDocument(m_company, type); }
    std::unique_ptr<ErpQuery> newQuery() { return m_kernel.newQuery(m_company); }
    std::unique_ptr<ErpPrint> newPrint() { return m_kernel.newPrint(m_company); }

private:
    ErpKernel &m_kernel;
    ErpCompany &m_company;
};

// The text of an error: an AppError's message, else what().
QString messageOf(const std::exception &e);

// The warning for a failed ERP operation: runErpOperation words the library's failures
// already; any other failure (e.g. the ordering database after the ERP's work) is worded
// the same way.
QString erpHataMetni(const std::exception &e);

// One ERP operation: creates the kernel, opens the company (database user "TEMELSET",
// empty database password), runs work, then closes the company and the kernel whether
// work succeeded or not.
//
// - The kernel cannot be created: attention message "NetopenX ayarları bulunamıyor..."
//   with the library's message; answers false.
// - The company cannot be opened: attention message "Netsis Hata : " with the library's
//   message; answers false.
// - work throws: after closing, the error is thrown again as an ErpError whose message is
//   netsisUyariMesaji(the error's message), for the application error handler to show.
//   Undo the caller's own work inside work (runInTransaction rolls back on the way out).
// Failures while closing are ignored: the work's outcome stands either way.
// Documents, queries and prints made in work must not outlive it.
bool runErpOperation(const ErpDatabase &database, const ErpSessionLogin &login,
                     const std::function<void(ErpSession &)> &work);
