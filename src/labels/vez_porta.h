#pragma once

#include <QString>
#include <atomic>
#include <cstdint>

// Turns on a printer port: whoever writes to a port waits for those who asked before, so two labels
// never mix and background labels come out in the order they were asked for. Nothing else is held
// while a writer waits or sleeps: no database lock, no transaction, no message.
namespace station {

class VezPorta
{
public:
    // Takes a place in the port's queue now (the order of the writers); waits for nothing yet.
    explicit VezPorta(const QString& porta);
    // Gives up the turn or the place; the next writer goes on.
    ~VezPorta();
    VezPorta(const VezPorta&) = delete;
    VezPorta& operator=(const VezPorta&) = delete;

    // Waits for the turn; with respeitaPausa, also for the pause a background label leaves after
    // itself. False, with no turn, when desiste is (or becomes) set first.
    bool aguarda(bool respeitaPausa, const std::atomic<bool>* desiste = nullptr);
    // Background labels: the next one that respects the pause waits ms from now.
    void pausaAposEnvio(int ms);

    // Whether this thread holds the turn of the port (its writes go on without a new place).
    static bool comVez(const QString& porta);
    // Wakes every waiting writer so that one asked to give up sees it (library exit).
    static void acordaTodos();

private:
    QString chave_;
    std::uint64_t senha_;
    bool comVez_ = false;
};

} // namespace station
