#pragma once
#include <QString>
#include <QThread>

// Where the program's embedded browser keeps its HTTP cache and its stored data (cookies,
// local storage), under the user's cache and data folders.
QString webOnbellekKlasoru();
QString webVeriKlasoru();

// Clears the embedded browser's HTTP cache once after sign-in, on a thread of its own, so
// that pages come fresh from their sites. It removes the cache folder from disk before the
// browser engine runs (the engine starts only when a page is first opened, and waits for
// this worker first); it touches nothing else. Created not started; frees itself at its
// end when started with baslat().
class TWebCache : public QThread
{
    Q_OBJECT
public:
    explicit TWebCache(QObject *parent = nullptr);
    ~TWebCache() override;

    // Starts at normal priority and deletes itself when done.
    void baslat();
    // Blocks until a running worker has finished (called on the main thread before the
    // browser engine opens its profile).
    static void bitmesiniBekle();

protected:
    void run() override;

private:
    static TWebCache *s_calisan; // main thread only
};
