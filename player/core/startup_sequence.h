#pragma once

#include <functional>

namespace zarvo {

class Station;

// Form_Load: the station's start-up, each step trapped on its own so one that fails
// leaves the others to run. The steps that need the catalogue run once its first
// load, which happens on a worker thread, is in.
class StartupSequence
{
public:
    explicit StartupSequence(Station& station);

    void Form_Load();
    // The recovery files and the positions their playing tracks had reached, the
    // played log and the command line's program list; then the timers that drive the
    // players, the start-up macro, and whatever waited at the start-up gate.
    void afterFirstCatalogueLoad();
    // Until the recovery files are read back, the minute's save would overwrite them
    // with empty players.
    bool recoveryFilesRead() const { return recoveryFilesRead_; }
    // Likewise the played log, which the minute's housekeeping rewrites from the list.
    bool playedLogRead() const { return playedLogRead_; }

private:
    void runStep(const std::function<void()>& step);

    Station& station_;
    bool firstCatalogueLoadDone_ = false;
    bool recoveryFilesRead_ = false;
    bool playedLogRead_ = false;
};

} // namespace zarvo
