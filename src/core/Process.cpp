#include "Process.h"

bool GirisYapildi = false;
bool SifreDegistirmeZorunlu = false;
bool ProgramAktif = false;

namespace {
std::function<void()> g_closer;
}

void endSession()
{
    GirisYapildi = false;
    if (g_closer)
        g_closer();
}

void setMainWindowCloser(std::function<void()> closer)
{
    g_closer = std::move(closer);
}
