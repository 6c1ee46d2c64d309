#pragma once
#include <QPixmap>
#include <QSize>

// Pictures of the login windows, drawn in code so that the program ships no image files.

// The built-in login picture: a brake disc and caliper beside the program's name.
QPixmap girisResmi(const QSize &size = QSize(480, 170));

// A port check row's picture: a green tick when open, a red cross when closed.
QPixmap portResmi(bool acik, int size = 28);
// A port check row still waiting for its answer.
QPixmap portBekliyorResmi(int size = 28);

// The padlock beside the password boxes.
QPixmap kilitResmi(int size = 64);
