#pragma once
#include <QIcon>
#include <QString>

// The program's own icons, drawn in code so that nothing depends on an icon theme being
// installed: a coloured tile with a white glyph. Unknown names give a plain tile.
//   arama sepet siparis stok finans kampanya katalog repxpert plasiyer satisdestek oem
//   sanalpos istek iade sifre takip klavye rehber vade musteri yardim hakkinda hesap
//   olumlu dikkat uyari soru kopyala telefon
QIcon appIcon(const QString &name);
