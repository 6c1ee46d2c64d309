#pragma once

class QEvent;

// Return or Enter pressed: the entry dialogs move the focus on to the next box with it.
bool enterBasildi(const QEvent *event);

// The focus left a box by the user's hand; a popup or another window taking it is not leaving.
bool kullaniciAyrildi(const QEvent *event);
