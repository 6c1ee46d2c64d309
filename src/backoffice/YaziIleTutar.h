#pragma once
#include <QString>

#include <optional>

// An amount written out in Turkish words the way invoices print it, with no blanks inside
// the words and one blank at the end:
//   bicim 0: lira words + ".TL / " + kuruş words + ".KR "
//   bicim 1: lira words + ".TL "
//   bicim 2: kuruş words + ".KR "
// The amount is taken with 15 significant digits; kuruş are its first two decimals, cut,
// not rounded. Nothing (no text) for an amount below 0, of 10^15 or more, not a number, or
// an unknown form: six groups of three digits cannot hold it.
std::optional<QString> yaziIleTutar(double tutar, int bicim = 0);
