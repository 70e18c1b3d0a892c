#pragma once

#include "engine/events/Event.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Task.h"
#include "vantor/Framework/Singleton.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Vantor::Utility {

// Brings the downloadable part of the assets onto the device before play: measures what each label still needs,
// then downloads those labels one after another, reporting its state and byte progress through two static events.
// The download scene starts it with the labels of its settings and offers a retry when it ends with false.
class AssetDownloader : public Framework::Singleton<AssetDownloader> {
public:
    enum class State {
        None = 0,
        Initialize = 1,
        Begin = 2,
        CheckDownloadList = 3,
        Downloading = 4,
        End = 5,
    };

    struct DownloadInfo {
        std::string key;
        int64_t size = 0;
        // The label's size could not be measured: it fails when its turn comes, like a failed download.
        bool measureFailed = false;
    };

    using UpdateStateEvent = std::function<void(State)>;
    using UpdateDownloadEvent = std::function<void(int64_t downloaded, int64_t total)>;

    static constexpr std::string_view TypeName = "Vantor.Utility.AssetDownloader";

    static inline engine::Event<State> OnUpdateState;
    static inline engine::Event<int64_t, int64_t> OnUpdateDownload;

    static const char* StateName(State state);

    void Start() override;

    // Enters Begin and starts the download routine; `cbEnd` gets true after End, false after a failed label.
    // A call while a run is still going is refused (logged): the counters belong to the run in progress.
    void BeginDownload(std::vector<std::string> downloadLabels, std::function<void(bool)> cbEnd);

    State state() const { return _state; }
    bool IsDownloadFailed() const { return _isDownloadFailed; }
    // A run is going (and has not been cut off by its object going inactive).
    bool IsRunning() const { return _isRunning && _downloadRoutine.IsRunning(); }
    int64_t DownloadedSize() const { return _downloadedSize; }
    int64_t TotalSize() const { return _totalSize; }

    // Checks for and applies catalogue updates.
    engine::Routine UpdateCatalogsRoutine();
    // Asks the catalogue to clear the cached bundles of each label, without waiting.
    void ClearCashe(const std::vector<std::string>& downloadLabels);

private:
    void SetState(State state);
    engine::Routine InitializeRoutine();
    engine::Routine DownloadRoutine(std::vector<std::string> downloadLabels, std::function<void(bool)> cbEnd);
    engine::Routine Download(DownloadInfo info);

    State _state = State::None;
    bool _isDownloadFailed = false;
    bool _isRunning = false;
    engine::RoutineHandle _downloadRoutine;
    int64_t _downloadedSize = 0;
    int64_t _totalSize = 0;
};

} // namespace Vantor::Utility
