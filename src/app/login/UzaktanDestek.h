#pragma once
#include <QString>

// The remote-support tool started by "Yardım" and "Uzaktan Yardım": an executable beside
// the program. folder replaces the program's folder (tests).
QString uzaktanDestekProgrami(const QString &folder = {});

// Starts the tool detached; when it is missing or does not start, says so (attention) and
// answers false.
bool UzaktanDestekBaslat(const QString &folder = {});
