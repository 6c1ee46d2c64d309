#pragma once
#include <functional>

// True while a session runs. A step that ends the program sets it false and closes the
// main window, which then closes without asking.
extern bool GirisYapildi;
// Set by the login when the first-login rule applies: the password must be changed first.
extern bool SifreDegistirmeZorunlu;
// True while the application has the focus.
extern bool ProgramAktif;

// Ends the session: clears GirisYapildi and asks the main window to close. The main window
// installs the closer; until then ending the session only clears the flag.
void endSession();
void setMainWindowCloser(std::function<void()> closer);
