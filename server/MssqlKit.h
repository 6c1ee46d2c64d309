#pragma once
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>

#include <functional>

class Connection;

// The central database's SQL Server kit (server/mssql/), built into the program as the
// resource :/mssql, and how it is installed: files split into batches on lines holding only
// GO, put in install order, and run over an open SQL Server connection.

struct MssqlKitBatch {
    QString file;    // relative to the kit: "functions.sql", "erp/synonyms.sql", "procedures/basket.sql"
    int line = 0;    // first line of the batch's text in its file
    QString sql;
    int step = 0;    // the schema step the file is (NNNN_*.sql); 0: not a step
};

struct MssqlKitOptions {
    QString erpDatabase; // the ERP database the synonyms point at
    bool erpTables = false; // ERP-shaped tables in the database itself instead
};

// Every batch of the kit in install order for the options, steps already applied left out.
// AppError for options that cannot be installed (both ERP choices, a bad ERP name).
QList<MssqlKitBatch> mssqlKitPlan(const MssqlKitOptions &options, const QSet<int> &appliedSteps);
// The same for any set of kit files (relative name, text).
QList<MssqlKitBatch> mssqlKitPlan(const QList<QPair<QString, QString>> &files, const MssqlKitOptions &options,
                                  const QSet<int> &appliedSteps);

// The kit's files (relative names) with their text, for checks.
QList<QPair<QString, QString>> mssqlKitFiles();

// The batches of one file's text. A batch starts at its first line that is not blank; batches
// with nothing but blanks are left out. Lines are counted from 1; "\r\n" counts as one break.
QList<MssqlKitBatch> splitMssqlBatches(const QString &file, const QString &text);

// The step number of a kit file named NNNN_*.sql at the top of the kit; 0 for any other.
int mssqlKitStep(const QString &file);

// A name as a bracket-quoted SQL Server identifier ("a]b" -> "[a]]b]"). AppError for an
// empty name, one longer than 128 characters or one holding a control character.
QString mssqlQuoteName(const QString &name);

// The steps recorded in dbo.tb_sema_surum; empty when the table does not exist yet.
// DbError when they cannot be read.
QSet<int> mssqlAppliedSteps(Connection &connection);

// What applying a plan did.
struct MssqlKitResult {
    int files = 0;
    int steps = 0;
    int batches = 0;
};

// Told as each file starts: its name, its step (0: none) and how many batches it has.
using MssqlKitProgress = std::function<void(const QString &file, int step, int batches)>;

// Applies a plan batch by batch over an open SQL Server connection, in order. Makes
// dbo.tb_sema_surum when it is missing. A step's batches run in one transaction with the
// row that records it, unless one of them holds a statement SQL Server refuses inside a
// transaction (full-text, ALTER DATABASE); then they run one by one and the row is written
// after the last. A step recorded meanwhile by another installer is passed over. The first
// failing batch stops it: DbError naming the file and the line of the batch with the
// driver's text; what was applied before stays.
MssqlKitResult applyMssqlKit(Connection &connection, const QList<MssqlKitBatch> &plan,
                             const MssqlKitProgress &progress = {});
