#pragma once
#include <functional>

class QAction;
class QObject;

// Runs a command; an error goes to the error handling, reported as coming from gonderen,
// instead of out of the event loop.
void korumali(const QObject *gonderen, const std::function<void()> &is);

// Runs is, guarded, each time the action fires, for as long as pencere lives; errors are
// reported as coming from pencere.
void komutBagla(QAction *action, QObject *pencere, std::function<void()> is);

// The window's action of that name, enabled and bound with komutBagla: a command whose
// work has come.
void komutAc(QObject *pencere, const char *ad, std::function<void()> is);
