/*
 * Gathers every procedure group into one registration pass. registerAllProcedures calls each
 * group's register function in turn, and each of those puts its procedures into ProcedureRegistry
 * under their ap_ names together with their parameter lists. The file itself holds no state: it
 * only declares the group functions and calls them.
 */
#include "ProcedureRegistry.h"

// Each file in this folder registers one group of procedures with ProcedureRegistry::add
// from a function of its own; that function is called from here.
void registerLoginProcedures();
void registerSearchProcedures();
void registerMuadilProcedures();
void registerBasketProcedures();
void registerStockDetailProcedures();
void registerListProcedures();
void registerOrderTrackingProcedures();
void registerApprovalProcedures();
void registerOrderDetailProcedures();
void registerQuickOrderProcedures();
void registerInvoiceProcedures();
void registerClosingProcedures();
void registerPosProcedures();
void registerWatchProcedures();
void registerAgingProcedures();
void registerMessageProcedures();
void registerFinanceProcedures();
void registerAnalysisProcedures();
void registerBannerProcedures();
void registerOnlineProcedures();

// Makes one call per declared group, in the order of the declarations. A group that is declared
// above but not called here has its procedures added by nothing in this file.
void registerAllProcedures()
{
    registerLoginProcedures();
    registerSearchProcedures();
    registerMuadilProcedures();
    registerBasketProcedures();
    registerStockDetailProcedures();
    registerListProcedures();
    registerOrderTrackingProcedures();
    registerApprovalProcedures();
    registerOrderDetailProcedures();
    registerQuickOrderProcedures();
    registerInvoiceProcedures();
    registerClosingProcedures();
    registerPosProcedures();
    registerWatchProcedures();
    registerAgingProcedures();
    registerMessageProcedures();
    registerFinanceProcedures();
    registerAnalysisProcedures();
    registerBannerProcedures();
    registerOnlineProcedures();
}
