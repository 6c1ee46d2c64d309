#pragma once
#include <QIcon>
#include <QString>
#include <QVariant>

// The icons of the product grids and the legend, drawn in code. Each is built once and
// kept; a null icon means "nothing to show".

QIcon fabrikaStokIkonu();        // factory stock (TSTOKDURUM = "1")
QIcon muadilStoktaIkonu();       // has equivalents, one is in stock
QIcon muadilStokYokIkonu();      // has equivalents, none in stock
QIcon muadilOrtakIkonu();        // has equivalents (one icon for both cases)
QIcon tamamlayiciIkonu();        // has complementary products
QIcon netFiyatKampanyaIkonu();   // KAMPANYA = 1
QIcon yuzdeKampanyaIkonu();      // KAMPANYA = 2
QIcon kmpIkonu();                // KMP_ACIKLAMA = 1
QIcon stokNotIkonu();            // STOKNOT = 1
QIcon resimIkonu();              // the item has pictures
// Purchase history "1", "2", "3", "12", "13", "23", "123"; null for anything else.
QIcon alimGecmisiIkonu(const QString &deger);

// The icon a cell shows for its value.
QIcon muadilHucreIkonu(const QVariant &deger, bool muadilVarYok);
QIcon kampanyaHucreIkonu(const QVariant &deger);

// Any of the above by name ("durum:1VAR", "fabrika", "muadil1", "muadil2", "muadil",
// "tamamlayici", "kampanya1", "kampanya2", "kmp", "not", "resim", "alim:13"); null for an
// unknown name.
QIcon gridIkonu(const QString &ad);
