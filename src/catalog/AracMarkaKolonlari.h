#pragma once

class QWidget;

// The vehicle-make columns ("Araç", bound to arac_marka) of every grid on a page: the
// product lists show them only when the build profile's AracMarka switch is on.
void aracMarkaKolonlariniGoster(QWidget *sayfa, bool goster);
